#pragma once

// Status and Result: how formats and logic report failure without exceptions. A failure
// carries one message written for the user; it says what failed and on which value.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

struct Failure {
  std::string message;
};

// The outcome of an operation that produces nothing: success, or a Failure.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Failure failure) : failure_(std::move(failure.message)), failed_(true) {}

  static Status success() { return {}; }

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return failure_; }

 private:
  std::string failure_;
  bool failed_ = false;
};

// The outcome of an operation that produces a T: the value, or a Failure.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Failure failure) : state_(std::move(failure)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  const T& value() const& {
    assert(ok());
    return std::get<T>(state_);
  }
  T& value() & {
    assert(ok());
    return std::get<T>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<T>(std::move(state_));
  }
  const T& operator*() const& { return value(); }
  const T* operator->() const { return &value(); }

  const std::string& message() const {
    assert(!ok());
    return std::get<Failure>(state_).message;
  }
  Status status() const { return ok() ? Status() : Status(std::get<Failure>(state_)); }

 private:
  std::variant<T, Failure> state_;
};
