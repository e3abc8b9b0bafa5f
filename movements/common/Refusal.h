#pragma once

#include <QString>
#include <stdexcept>

namespace movements {

// A posting the user can correct or retry: nothing was written, and the text
// is what the form shows in its warning.
class Refusal : public std::runtime_error
{
public:
    explicit Refusal(const QString& message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace movements
