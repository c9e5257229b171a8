#include "controls/TextPrompt.h"

#include "platform/vcl/Dialogs.h"

#include <QInputDialog>

namespace zentra::controls {

namespace {
TextPromptAnswer g_answer;
}

std::optional<QString> PromptText(QWidget* owner, const QString& caption, const QString& prompt, const QString& initial)
{
    if (g_answer)
        return g_answer(caption, initial);
    if (vcl::isHeadless())
        return std::nullopt;
    bool ok = false;
    const QString text = QInputDialog::getText(owner, caption, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

TextPromptAnswer setTextPromptAnswer(TextPromptAnswer answer)
{
    return std::exchange(g_answer, std::move(answer));
}

} // namespace zentra::controls
