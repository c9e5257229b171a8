#include "platform/vcl/Screen.h"

#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Form.h"

#include <QApplication>
#include <QScreen>

namespace vcl {

namespace {

QRect screenGeometry(bool workArea)
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return {};
    return workArea ? s->availableGeometry() : s->geometry();
}

} // namespace

const ClassInfo& TScreen::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TScreen>("TScreen", &TComponent::staticClassInfo())
            .object("ActiveControl", "TWinControl", &TScreen::ActiveControl)
            .object("ActiveForm", "TForm", &TScreen::ActiveForm)
            .enumeration("Cursor", "TCursor", &TScreen::Cursor, &TScreen::SetCursor)
            .readOnly("FormCount", &TScreen::FormCount)
            .readOnly("Height", &TScreen::Height)
            .readOnly("PixelsPerInch", &TScreen::PixelsPerInch)
            .readOnly("Width", &TScreen::Width)
            .readOnly("WorkAreaHeight", &TScreen::WorkAreaHeight)
            .readOnly("WorkAreaLeft", &TScreen::WorkAreaLeft)
            .readOnly("WorkAreaTop", &TScreen::WorkAreaTop)
            .readOnly("WorkAreaWidth", &TScreen::WorkAreaWidth)
            .method("Forms", "function Forms(Index: Integer): TForm",
                    [](TScreen& s, QVariantList& a) {
                        return QVariant::fromValue(static_cast<TPersistent*>(s.Forms(a.value(0).toInt())));
                    })
            .build();
    return info;
}

TScreen* TScreen::Instance()
{
    static TScreen* screen = [] {
        auto* s = new TScreen;
        s->setObjectName(QStringLiteral("Screen"));
        return s;
    }();
    return screen;
}

void TScreen::SetCursor(TCursor cursor)
{
    if (cursor == m_cursor)
        return;
    if (m_cursor != crDefault)
        QApplication::restoreOverrideCursor();
    m_cursor = cursor;
    if (cursor != crDefault)
        QApplication::setOverrideCursor(toCursorShape(cursor));
}

int TScreen::Width() const { return screenGeometry(false).width(); }
int TScreen::Height() const { return screenGeometry(false).height(); }
int TScreen::WorkAreaLeft() const { return screenGeometry(true).left(); }
int TScreen::WorkAreaTop() const { return screenGeometry(true).top(); }
int TScreen::WorkAreaWidth() const { return screenGeometry(true).width(); }
int TScreen::WorkAreaHeight() const { return screenGeometry(true).height(); }

int TScreen::PixelsPerInch() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? int(s->logicalDotsPerInch()) : 96;
}

int TScreen::FormCount() const
{
    return int(TForm::AllForms().size());
}

TForm* TScreen::Forms(int index) const
{
    const auto& forms = TForm::AllForms();
    return index >= 0 && index < int(forms.size()) ? forms[size_t(index)] : nullptr;
}

TForm* TScreen::ActiveForm() const
{
    QWidget* window = QApplication::activeWindow();
    return window ? qobject_cast<TForm*>(TControl::FromWidget(window)) : nullptr;
}

TWinControl* TScreen::ActiveControl() const
{
    TForm* form = ActiveForm();
    return form ? form->ActiveControl() : nullptr;
}

} // namespace vcl
