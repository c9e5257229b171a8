#pragma once
// The one-line input box of the tree's add and edit commands. Without a
// screen it is not shown and answers nothing; tests answer it themselves.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zentra::controls {

// The text entered, or nothing when the box was cancelled.
std::optional<QString> PromptText(QWidget* owner, const QString& caption, const QString& prompt, const QString& initial);

using TextPromptAnswer = std::function<std::optional<QString>(const QString& caption, const QString& initial)>;
// Replaces the box (tests); an empty function restores it. Returns the previous one.
TextPromptAnswer setTextPromptAnswer(TextPromptAnswer answer);

} // namespace zentra::controls
