#pragma once

#include <QString>

#include <stdexcept>

namespace orvel {

// A shared helper refused its input. text() is the Finnish message the menu
// command shows; what() holds the same text in UTF-8.
class HelperError : public std::runtime_error {
public:
    explicit HelperError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// A text that should hold a whole number does not.
class ConversionError : public HelperError {
public:
    using HelperError::HelperError;
};

} // namespace orvel
