// Answers the program's input boxes in a test: each box that opens takes the
// next answer of the list (a text to accept, or nullopt to cancel); the
// title, prompt and proposed text of every box are kept.
#pragma once

#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <deque>
#include <optional>
#include <vector>

namespace ruvo::test {

struct ShownInputBox {
  QString title;
  QString prompt;
  QString proposed;
};

class InputBoxAnswers {
 public:
  explicit InputBoxAnswers(std::deque<std::optional<QString>> answers)
      : answers_(std::move(answers)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerOpenBox(); });
    timer_.start(5);
  }

  std::vector<ShownInputBox> shown;
  bool AllAnswered() const { return answers_.empty(); }

 private:
  void AnswerOpenBox() {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || answers_.empty()) return;
    shown.push_back({box->windowTitle(), box->labelText(), box->textValue()});
    const std::optional<QString> answer = answers_.front();
    answers_.pop_front();
    if (answer) {
      box->setTextValue(*answer);
      box->accept();
    } else {
      box->reject();
    }
  }

  std::deque<std::optional<QString>> answers_;
  QTimer timer_;
};

}  // namespace ruvo::test
