#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>

namespace vaj::util {

// Why a function failed; converts to every Result, so a function writes `return failure(text)`.
// The code is for callers that branch on the kind of failure (an errno, say); 0 when none.
struct Failure
{
    QString errorString;
    int code = 0;
};

inline Failure failure(QString errorString, int code = 0)
{
    return Failure { std::move(errorString), code };
}

// What a function that can fail with a reason returns: its value, or nothing and the text of why
// it failed. Test it with `if (result)`; value() of a failed result is a programming error.
// Result<> (void) carries only success or the reason.
template <typename T = void> class Result
{
public:
    Result(T value)
        : m_value(std::move(value))
    {
    }
    Result(Failure failed)
        : m_errorString(std::move(failed.errorString))
        , m_errorCode(failed.code)
    {
    }

    explicit operator bool() const { return m_value.has_value(); }
    // Empty on success.
    const QString& errorString() const { return m_errorString; }
    // 0 on success and for failures without a code.
    int errorCode() const { return m_errorCode; }

    T& value()
    {
        Q_ASSERT_X(m_value, "Result::value", "read the value of a failed result");
        return *m_value;
    }
    const T& value() const
    {
        Q_ASSERT_X(m_value, "Result::value", "read the value of a failed result");
        return *m_value;
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

private:
    std::optional<T> m_value;
    QString m_errorString;
    int m_errorCode = 0;
};

template <> class Result<void>
{
public:
    Result() = default; // success
    Result(Failure failed)
        : m_failed(true)
        , m_errorString(std::move(failed.errorString))
        , m_errorCode(failed.code)
    {
    }

    explicit operator bool() const { return !m_failed; }
    const QString& errorString() const { return m_errorString; }
    int errorCode() const { return m_errorCode; }

private:
    bool m_failed = false;
    QString m_errorString;
    int m_errorCode = 0;
};

} // namespace vaj::util
