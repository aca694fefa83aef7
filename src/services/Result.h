#pragma once

#include <string>
#include <utility>
#include <variant>

namespace services {

// The outcome of a file, database or asset operation: a value or an error
// text that says what failed and where.
struct Error {
    std::string message;
};

template<typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) { }
    Result(Error error) : m_state(std::move(error)) { }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<T>(m_state); }
    T const& value() const { return std::get<T>(m_state); }
    T* operator->() { return &value(); }
    T& operator*() { return value(); }
    std::string const& error() const { return std::get<Error>(m_state).message; }

private:
    std::variant<T, Error> m_state;
};

template<>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error.message)), m_ok(false) { }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return ok(); }
    std::string const& error() const { return m_error; }

private:
    std::string m_error;
    bool m_ok { true };
};

}
