// Message boxes: a title, a text, an icon and a set of buttons, answered by
// the button the user pressed. The real box is a QMessageBox; tests put a
// handler of their own in its place to see what would have been shown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ruvo {

enum class MessageIcon { None, Information, Warning, Critical, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
  std::string title;
  std::string text;  // line breaks as CR LF or LF
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  // The button that Enter presses; the first one when none is named.
  std::optional<MessageAnswer> defaultButton;
};

using MessageBoxHandler = std::function<MessageAnswer(const MessageBoxRequest&)>;

// Shows the box modally and returns the answer. Without a Qt application the
// text goes to stderr and the answer is the first button's.
MessageAnswer ShowMessageBox(std::string_view title, std::string_view text, MessageIcon icon,
                             MessageButtons buttons = MessageButtons::Ok,
                             std::optional<MessageAnswer> defaultButton = std::nullopt);

// Puts a handler in place of the real box and returns the one it replaces;
// an empty handler brings the real box back.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace ruvo
