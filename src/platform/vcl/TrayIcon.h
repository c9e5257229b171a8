#pragma once
// TTrayIcon: the application's icon in the desktop's notification area.
// Where the desktop has none (and in headless runs) it only keeps its state,
// so programs behave the same and tests can read what would be shown.
#include "platform/vcl/Component.h"

class QSystemTrayIcon;

namespace vcl {

class TPicture;

class TTrayIcon : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TTrayIcon(TComponent* owner = nullptr);
    ~TTrayIcon() override;

    bool Visible() const { return m_visible; }
    void SetVisible(bool v);
    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint);
    TPicture* Icon() const { return m_icon; }
    void SetIcon(TPicture* icon);
    QString BalloonTitle() const { return m_balloonTitle; }
    void SetBalloonTitle(const QString& title) { m_balloonTitle = title; }
    QString BalloonHint() const { return m_balloonHint; }
    void SetBalloonHint(const QString& text) { m_balloonHint = text; }
    int BalloonTimeout() const { return m_balloonTimeout; }
    void SetBalloonTimeout(int ms) { m_balloonTimeout = ms; }
    void ShowBalloonHint();
    // Whether a real icon is shown (a notification area exists).
    bool Shown() const;

    // Runs the events of a mouse action on the icon: a left click gives
    // OnClick and OnMouseUp, a double click OnDblClick, other buttons OnMouseUp.
    void MouseAction(TMouseButton button, bool doubleClick);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseUp;

private:
    void apply();

    QSystemTrayIcon* m_tray = nullptr;
    TPicture* m_icon;
    bool m_visible = false;
    QString m_hint;
    QString m_balloonTitle;
    QString m_balloonHint;
    int m_balloonTimeout = 3000;
};

} // namespace vcl
