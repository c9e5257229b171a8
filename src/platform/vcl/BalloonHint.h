#pragma once
// TBalloonHint: a small pop-up with a bold title and a text, shown next to
// a control or a point of the screen, that goes away after HideAfter
// milliseconds or when clicked.
#include "platform/vcl/Component.h"

#include <QPointer>
#include <QRect>

class QFrame;
class QLabel;
class QTimer;

namespace vcl {

class TControl;

class TBalloonHint : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TBalloonHint(TComponent* owner = nullptr);
    ~TBalloonHint() override;

    QString Title() const { return m_title; }
    void SetTitle(const QString& title) { m_title = title; }
    QString Description() const { return m_description; }
    void SetDescription(const QString& text) { m_description = text; }
    // Milliseconds before the hint hides itself; 0 or less keeps it 5 seconds.
    int HideAfter() const { return m_hideAfter; }
    void SetHideAfter(int ms) { m_hideAfter = ms; }

    // Below the control, pointing at its middle.
    void ShowHint(TControl* control);
    void ShowHint(const QRect& screenRect);
    void ShowHint(const QPoint& screenPoint);
    void HideHint();
    bool Showing() const;
    // Where the hint was last shown (screen coordinates).
    QRect ShownAt() const { return m_shownAt; }

    QFrame* Window() const { return m_window; }

protected:
    // A click on the hint closes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();

    QString m_title;
    QString m_description;
    int m_hideAfter = -1;
    QFrame* m_window = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QTimer* m_timer;
    QRect m_shownAt;
};

} // namespace vcl
