#pragma once
// TWinControl: a control that can hold child controls and take the keyboard
// focus. It lays out its children (Align, then Anchors) whenever its client
// area changes size, keeps their tab order, and raises the focus and key
// events; a form with KeyPreview sees key events before the focused control.
#include "platform/vcl/Control.h"

#include <vector>

class QKeyEvent;

namespace vcl {

class TWinControl : public TControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // The widget that child widgets are placed in (ClientRect is in its coordinates).
    virtual QWidget* ClientWidget() const;

    int ControlCount() const { return int(m_controls.size()); }
    TControl* Controls(int index) const;
    bool ContainsControl(const TControl* control) const;

    // Keyboard focus.
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool v);
    int TabOrder() const;
    void SetTabOrder(int order);
    virtual bool CanFocus() const;
    bool Focused() const;
    void SetFocus();
    // Windowed children in tab order, depth first (this control excluded).
    std::vector<TWinControl*> GetTabOrderList() const;
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // Lays out the children now (Align and Anchors).
    void Realign();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

protected:
    TWinControl(TComponent* owner, QWidget* widget);

    bool filterEvent(QObject* watched, QEvent* event) override;
    void boundsChanged() override;
    void applyFont() override;
    // Keys the control handles itself, so they do not go to the form's
    // default or cancel button (a memo that wants Return).
    virtual bool wantsKey(int virtualKey) const;
    // False for controls that never take the focus (forms, progress bars).
    virtual bool acceptsFocus() const { return true; }
    // Controls the user types into or clicks: a tab stop from the start, and
    // focused by a click even when not a tab stop. Containers are neither.
    void makeInputControl();
    void applyFocusPolicy();
    // Lays out the children when the client area changed size since the last layout.
    void realignIfResized();

    // Raise the key events (after the form's preview); the key may change.
    void DoKeyDown(int& key, TShiftState shift);
    void DoKeyPress(QChar& key);
    void DoKeyUp(int& key, TShiftState shift);

    // Called when a child's size, position, visibility or alignment changed.
    virtual void childChanged(TControl* child);
    virtual void insertControl(TControl* control);
    // Puts a new child's widget into this control's widgets.
    virtual void adoptWidget(TControl* control);
    virtual void removeControl(TControl* control);

private:
    friend class TControl;
    bool handleKey(QObject* watched, QKeyEvent* event);
    // The control whose alignment or bounds just changed goes first among
    // controls in the same position.
    void alignChildren(const TControl* changed = nullptr);
    void updateTabChain();
    void fireEnter();
    void fireExit();

    std::vector<TControl*> m_controls;
    std::vector<TWinControl*> m_tabList;
    bool m_tabStop = false;
    bool m_clickFocus = false;
    bool m_aligning = false;
    bool m_hasFocus = false;
    QSize m_lastClientSize;
};

} // namespace vcl
