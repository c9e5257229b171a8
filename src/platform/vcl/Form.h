#pragma once
// TForm: a top-level window with a caption, border style and icons, a
// placement rule for its first show, an optional main menu, and the modal
// loop of ShowModal.
//
// ShowModal runs a nested event loop until ModalResult becomes non-zero or
// the form is closed or hidden; it then asks OnCloseQuery and OnClose as a
// close would, hides the form and returns the result. The loop is the same
// under Qt's offscreen platform (headless runs): there a timer, a script or
// a test ends it by setting ModalResult or calling Close. In headless mode
// (isHeadless) no loop runs: the form shows, its OnShow runs, and the answer
// is the ModalResult it then has, mrCancel when none, so nothing waits for a
// user who is not there.
#include "platform/vcl/WinControl.h"

class QEventLoop;
class QMenuBar;

namespace vcl {

class TMainMenu;
class TPicture;

class TForm : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    QWidget* ClientWidget() const override;
    QRect ClientRect() const override;

    QString Caption() const;
    void SetCaption(const QString& caption);
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons icons);
    TPicture* Icon() const { return m_icon; }
    void SetIcon(TPicture* icon);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    bool AlphaBlend() const { return m_alphaBlend; }
    void SetAlphaBlend(bool v);
    int AlphaBlendValue() const { return m_alphaBlendValue; }
    void SetAlphaBlendValue(int v);
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool v) { m_keyPreview = v; }
    TFormStyle FormStyle() const { return m_formStyle; }
    void SetFormStyle(TFormStyle style);
    TDefaultMonitor DefaultMonitor() const { return m_defaultMonitor; }
    void SetDefaultMonitor(TDefaultMonitor m) { m_defaultMonitor = m; }
    // Kept for scripts; layouts are in pixels as designed.
    bool Scaled() const { return m_scaled; }
    void SetScaled(bool v) { m_scaled = v; }
    TMainMenu* Menu() const;
    void SetMenu(TMainMenu* menu);
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);

    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult result);
    bool Modal() const { return m_modalLoop != nullptr; }

    void SetVisible(bool visible) override;
    TModalResult ShowModal();
    // Asks OnCloseQuery, then OnClose, and does what its action says
    // (hide, free, minimise or nothing). A modal form ends its loop instead;
    // the main form ends the application's event loop.
    void Close();
    bool CloseQuery();
    // Frees the form once the current event has been handled.
    void Release();

    // Return and Escape not wanted by the focused control: press the
    // default or cancel button. True when a button took the key.
    bool DialogKey(int virtualKey);

    static TForm* MainForm();
    static void SetMainForm(TForm* form);
    // Every form that exists, in creation order.
    static const std::vector<TForm*>& AllForms();

    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TNotifyEvent OnDestroy;

protected:
    bool filterEvent(QObject* watched, QEvent* event) override;
    void boundsChanged() override;
    bool acceptsFocus() const override { return false; }

private:
    void applyWindowFlags();
    void applySizeLimits();
    void applyPlacement();
    void placeClientArea();
    void rebuildMenuBar();
    void closeModal();
    TModalResult showModalWithoutScreen();

    QWidget* m_client;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QObject> m_menu;
    TPicture* m_icon;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TBorderIcons m_borderIcons = setOf({biSystemMenu, biMinimize, biMaximize});
    TPosition m_position = poDesigned;
    TWindowState m_windowState = wsNormal;
    bool m_alphaBlend = false;
    int m_alphaBlendValue = 255;
    bool m_keyPreview = false;
    bool m_scaled = true;
    TFormStyle m_formStyle = fsNormal;
    TDefaultMonitor m_defaultMonitor = dmActiveForm;
    QPointer<TWinControl> m_pendingActive;
    TModalResult m_modalResult = mrNone;
    QEventLoop* m_modalLoop = nullptr;
    bool m_placed = false;
};

} // namespace vcl
