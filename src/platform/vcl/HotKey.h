#pragma once
// THotKey: a box that takes the key combination the user presses (with
// Shift, Ctrl or Alt) as HotKey, a TShortCut, and shows it as text ("Ctrl+K").
// Backspace or Delete alone clears it; Tab moves on as in any control.
#include "platform/vcl/Menus.h"
#include "platform/vcl/WinControl.h"

class QLineEdit;

namespace vcl {

class THotKey : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit THotKey(TComponent* owner);

    TShortCut HotKey() const { return m_hotKey; }
    void SetHotKey(TShortCut hotKey);

    TNotifyEvent OnChange;

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Box() const;
    TShortCut m_hotKey = 0;
};

} // namespace vcl
