// Errors as values: `Error` holds one error of any kind behind a shared pointer,
// `Result<T>` is std::expected<T, Error>. A caller tells kinds apart with As<E>(),
// which also looks through the causes an error wraps.
#pragma once

#include <expected>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace qv {

class Error;

// Base of every error kind. Message() is the text shown to the user.
class ErrorBase {
 public:
  virtual ~ErrorBase() = default;
  virtual std::string Message() const = 0;
  // The error this one wraps, if any.
  virtual const Error* Cause() const { return nullptr; }
};

// A plain error that is only its text.
class TextError : public ErrorBase {
 public:
  explicit TextError(std::string text) : text_(std::move(text)) {}
  std::string Message() const override { return text_; }

 private:
  std::string text_;
};

class Error {
 public:
  // An error with the given text.
  explicit Error(std::string text) : p_(std::make_shared<TextError>(std::move(text))) {}
  explicit Error(const char* text) : Error(std::string(text)) {}

  template <class E>
    requires std::is_base_of_v<ErrorBase, std::decay_t<E>>
  Error(E&& e) : p_(std::make_shared<std::decay_t<E>>(std::forward<E>(e))) {}  // NOLINT: implicit by design

  std::string Message() const { return p_->Message(); }
  const ErrorBase& Base() const { return *p_; }

  // The first error of kind E in this error or the chain of its causes.
  template <class E>
  const E* As() const {
    for (const Error* e = this; e != nullptr; e = e->p_->Cause())
      if (auto* hit = dynamic_cast<const E*>(e->p_.get())) return hit;
    return nullptr;
  }
  template <class E>
  bool Is() const {
    return As<E>() != nullptr;
  }

 private:
  std::shared_ptr<const ErrorBase> p_;
};

template <class T>
using Result = std::expected<T, Error>;

// `return Fail("text");` or `return Fail(SomeError{...});` from a function returning Result<T>.
inline std::unexpected<Error> Fail(std::string text) { return std::unexpected<Error>(Error(std::move(text))); }
template <class E>
  requires std::is_base_of_v<ErrorBase, std::decay_t<E>>
std::unexpected<Error> Fail(E&& e) {
  return std::unexpected<Error>(Error(std::forward<E>(e)));
}
inline std::unexpected<Error> Fail(Error e) { return std::unexpected<Error>(std::move(e)); }

// A fatal error: raised where the program cannot go on (the equivalent of a panic).
// The per-command wrapper and the start-up catch it.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The fatal error of a host configuration that could not be read or saved.
class ConfigurationError : public FatalError {
 public:
  using FatalError::FatalError;
};

}  // namespace qv
