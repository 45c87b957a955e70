/*
 * Turns a request into an answer by one of three routes: a handler if one is set, else a modal
 * QMessageBox, or a line on stderr when there is no QApplication. The handler is one slot shared
 * by the whole process. It receives the text exactly as the caller passed it; line breaks are
 * normalised only for the real box.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <cstdio>

#include "platform/BoxText.h"

namespace ruvo {
namespace {

// A function-local static is built on first use, so a handler can be set even while other source
// files initialise their statics.
MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

// The answer given when nobody can be asked. It is always the affirmative one, so a caller without
// a GUI gets Ok or Yes and goes ahead.
MessageAnswer FirstButton(MessageButtons buttons) {
  return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? MessageAnswer::Ok
                                                                              : MessageAnswer::Yes;
}

MessageAnswer ShowQtMessageBox(const MessageBoxRequest& request) {
  // A QCoreApplication or QGuiApplication is not enough, since creating a widget needs a
  // QApplication.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
    return FirstButton(request.buttons);
  }
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(QString::fromStdString(request.title));
  const QString text = QString::fromStdString(request.text).replace("\r\n", "\n");
  box.setText(text);
  // Keeps Qt from reading a message that contains "<b>" as HTML.
  box.setTextFormat(Qt::PlainText);
  switch (request.icon) {
    case MessageIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
  }
  switch (request.buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  if (request.defaultButton) {
    switch (*request.defaultButton) {
      case MessageAnswer::Ok:
        box.setDefaultButton(QMessageBox::Ok);
        break;
      case MessageAnswer::Cancel:
        box.setDefaultButton(QMessageBox::Cancel);
        break;
      case MessageAnswer::Yes:
        box.setDefaultButton(QMessageBox::Yes);
        break;
      case MessageAnswer::No:
        box.setDefaultButton(QMessageBox::No);
        break;
    }
  }
  // Qt's own name for the box's text label.
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    // Skipped when no label has that name; the box is then shown without the fitting.
    FitTextIntoBox(box, *label, text);
  }
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Ok:
      return MessageAnswer::Ok;
    default:  // closed without a button: the escape answer
      // Picks an answer that the box offered: No for Yes/No, Ok for a lone Ok, and Cancel for the
      // two sets that have it.
      return request.buttons == MessageButtons::YesNo ? MessageAnswer::No
             : request.buttons == MessageButtons::Ok  ? MessageAnswer::Ok
                                                      : MessageAnswer::Cancel;
  }
}

}  // namespace

MessageAnswer ShowMessageBox(std::string_view title, std::string_view text, MessageIcon icon,
                             MessageButtons buttons, std::optional<MessageAnswer> defaultButton) {
  const MessageBoxRequest request{std::string(title), std::string(text), icon, buttons,
                                  defaultButton};
  if (Handler()) return Handler()(request);
  return ShowQtMessageBox(request);
}

// Hands back the previous handler so that a test can restore it. The slot is assigned right after
// the move, since a moved-from std::function has unspecified content.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

}  // namespace ruvo
