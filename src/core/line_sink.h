#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace segcode {

/// A non-owning reference to whatever receives an emitter's lines, one complete line (no line end) per call.
/// The line's view is valid only during the call. The referenced callable must outlive the sink.
class LineSink final {
 public:
  template <typename F>
    requires(!std::same_as<std::remove_cvref_t<F>, LineSink> && std::invocable<F&, std::string_view>)
  LineSink(F&& receiver)  // NOLINT(google-explicit-constructor): a sink is passed as the callable itself
      : m_receiver(const_cast<void*>(static_cast<const void*>(std::addressof(receiver)))),
        m_call([](void* object, std::string_view line) { (*static_cast<std::remove_reference_t<F>*>(object))(line); }) {}

  void operator()(std::string_view line) const { m_call(m_receiver, line); }

 private:
  void* m_receiver;
  void (*m_call)(void*, std::string_view);
};

/// A receiver that lets an emitter write each line straight into its own text, so that a long output is not formed
/// line by line and then copied again: the emitter appends the line to the string that Begin() returns and then calls
/// End(). The string may already hold earlier text, which the emitter leaves as it is; the line has no line end.
class LineWriter {
 public:
  virtual ~LineWriter() = default;
  virtual std::string& Begin() = 0;
  virtual void End() = 0;
};

}  // namespace segcode
