// Finding a dialog's controls by their control names in the dialog tests.
#pragma once

#include <QCoreApplication>
#include <QFocusEvent>
#include <QString>
#include <QWidget>
#include <ostream>
#include <stdexcept>
#include <string>

#include "controls/ControlHelpers.h"

namespace ruvo::test {

template <typename T>
T& Find(const QWidget& window, const std::string& name) {
  T* control = window.findChild<T*>(QString::fromStdString(name));
  if (!control) throw std::runtime_error("no control " + name);
  return *control;
}

template <typename T>
T& Find(const QWidget& window, const std::string& base, int index) {
  return Find<T>(window, ControlName(base, index));
}

// What Qt sends when the user tabs out of a control.
inline void Leave(QWidget& control) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(&control, &out);
}

}  // namespace ruvo::test

// Readable QStrings in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
