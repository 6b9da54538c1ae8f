#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>

#include "dialogs.h"

namespace segcode {

/// Runs the window's handlers: an error a handler raises ends it and shows the error box, and nothing unwinds into
/// Qt's event loop. Handlers are wired through Connect, so none runs without the guard.
class HandlerGuard final {
 public:
  HandlerGuard(Dialogs& dialogs, QString applicationTitle);

  /// Runs `handler`; false when it raised an error (which has then been shown).
  bool Run(const std::function<void()>& handler);

  /// Connects `signal` of `sender` to `handler`, run through Run; the handler takes the signal's arguments or none.
  /// The connection ends with the guard.
  template <class Sender, class Owner, class... Args, class Handler>
  void Connect(Sender* sender, void (Owner::*signal)(Args...), Handler handler) {
    QObject::connect(sender, signal, &m_receiver, [this, handler = std::move(handler)](Args... args) {
      Run([&] {
        if constexpr (std::is_invocable_v<const Handler&, Args...>) {
          handler(args...);
        } else {
          handler();
        }
      });
    });
  }

 private:
  Dialogs& m_dialogs;
  QString m_applicationTitle;
  QObject m_receiver;  // the context of every connection, so none outlives the guard
};

}  // namespace segcode
