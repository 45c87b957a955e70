// Stands in for the real message box while it lives: records every box the
// code would have shown and answers each with a chosen button.
#pragma once

#include <vector>

#include "platform/MessageBox.h"

namespace ruvo::test {

class FakeMessageBox {
 public:
  explicit FakeMessageBox(MessageAnswer answer = MessageAnswer::Ok) {
    previous_ = SetMessageBoxHandler([this, answer](const MessageBoxRequest& request) {
      shown.push_back(request);
      return answer;
    });
  }
  ~FakeMessageBox() { SetMessageBoxHandler(std::move(previous_)); }
  FakeMessageBox(const FakeMessageBox&) = delete;
  FakeMessageBox& operator=(const FakeMessageBox&) = delete;

  std::vector<MessageBoxRequest> shown;

 private:
  MessageBoxHandler previous_;
};

}  // namespace ruvo::test
