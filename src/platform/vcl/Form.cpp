#include "platform/vcl/Form.h"

#include "platform/vcl/Buttons.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/CustomClasses.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Menus.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

namespace vcl {

namespace {

QPointer<TForm> g_mainForm;

std::vector<TForm*>& formList()
{
    static std::vector<TForm*> forms;
    return forms;
}

} // namespace

const ClassInfo& TForm::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TForm>("TForm", &customClassInfo(u"TCustomForm"))
            .object("ActiveControl", "TWinControl", &TForm::ActiveControl, &TForm::SetActiveControl)
            .property("AlphaBlend", &TForm::AlphaBlend, &TForm::SetAlphaBlend)
            .property("AlphaBlendValue", &TForm::AlphaBlendValue, &TForm::SetAlphaBlendValue)
            .setProperty("BorderIcons", "TBorderIcons", "TBorderIcon", &TForm::BorderIcons, &TForm::SetBorderIcons)
            .enumeration("BorderStyle", "TFormBorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle)
            .property("Caption", &TForm::Caption, &TForm::SetCaption)
            .enumeration("DefaultMonitor", "TDefaultMonitor", &TForm::DefaultMonitor, &TForm::SetDefaultMonitor)
            .enumeration("FormStyle", "TFormStyle", &TForm::FormStyle, &TForm::SetFormStyle)
            .object("Icon", "TIcon", &TForm::Icon, &TForm::SetIcon)
            .property("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview)
            .object("Menu", "TMainMenu", &TForm::Menu, &TForm::SetMenu)
            .property("ModalResult", &TForm::ModalResult, &TForm::SetModalResult)
            .enumeration("Position", "TPosition", &TForm::Position, &TForm::SetPosition)
            .property("Scaled", &TForm::Scaled, &TForm::SetScaled)
            .enumeration("WindowState", "TWindowState", &TForm::WindowState, &TForm::SetWindowState)
            .method("Show", "procedure Show", [](TForm& f, QVariantList&) { f.Show(); return QVariant(); })
            .method("ShowModal", "function ShowModal: Integer",
                    [](TForm& f, QVariantList&) { return QVariant(f.ShowModal()); })
            .method("Close", "procedure Close", [](TForm& f, QVariantList&) { f.Close(); return QVariant(); })
            .method("Release", "procedure Release", [](TForm& f, QVariantList&) { f.Release(); return QVariant(); })
            .event("OnActivate", &TForm::OnActivate)
            .event("OnClose", &TForm::OnClose)
            .event("OnCloseQuery", &TForm::OnCloseQuery)
            .event("OnDeactivate", &TForm::OnDeactivate)
            .event("OnDestroy", &TForm::OnDestroy)
            .event("OnHide", &TForm::OnHide)
            .event("OnPaint", &TForm::OnPaint)
            .event("OnShow", &TForm::OnShow)
            .creatable()
            .build();
    return info;
}

TForm::TForm(TComponent* owner) : TWinControl(owner), m_client(new QWidget(Widget())), m_icon(new TPicture(this))
{
    // The window is the outer widget; children live in the client widget
    // below the menu bar.
    watch(m_client);
    m_client->show();
    m_icon->OnChange = [this] { Widget()->setWindowIcon(m_icon->Icon()); };
    SetVisible(false);
    applyWindowFlags();
    SetBounds(0, 0, 320, 240);
    formList().push_back(this);
}

TForm::~TForm()
{
    std::erase(formList(), this);
    // Owned menu items are freed after the window: they must not rebuild its bar.
    if (TMainMenu* menu = Menu())
        menu->OnItemsChanged = nullptr;
    if (OnDestroy)
        OnDestroy(this);
    if (m_modalLoop)
        m_modalLoop->exit();
}

QWidget* TForm::ClientWidget() const
{
    return m_client;
}

QRect TForm::ClientRect() const
{
    return QRect(QPoint(0, 0), m_client->size());
}

void TForm::placeClientArea()
{
    QWidget* w = Widget();
    if (!w)
        return;
    int top = 0;
    if (m_menuBar && m_menuBar->isVisibleTo(w)) {
        top = m_menuBar->sizeHint().height();
        m_menuBar->setGeometry(0, 0, w->width(), top);
    }
    m_client->setGeometry(0, top, w->width(), std::max(0, w->height() - top));
}

void TForm::boundsChanged()
{
    placeClientArea();
    applySizeLimits();
    TWinControl::boundsChanged();
}

QString TForm::Caption() const
{
    return Widget() ? Widget()->windowTitle() : QString();
}

void TForm::SetCaption(const QString& caption)
{
    if (Widget())
        Widget()->setWindowTitle(caption);
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    m_borderStyle = style;
    applyWindowFlags();
}

void TForm::SetBorderIcons(TBorderIcons icons)
{
    m_borderIcons = icons & 0xF;
    applyWindowFlags();
}

void TForm::SetFormStyle(TFormStyle style)
{
    m_formStyle = style;
    applyWindowFlags();
}

void TForm::applyWindowFlags()
{
    QWidget* w = Widget();
    if (!w)
        return;
    const bool wasVisible = w->isVisible();
    Qt::WindowFlags flags;
    switch (m_borderStyle) {
    case bsNone: flags = Qt::Window | Qt::FramelessWindowHint; break;
    case bsDialog: flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint; break;
    default: flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint; break;
    }
    if (m_borderStyle != bsNone && inSet(m_borderIcons, biSystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Dialog and tool windows have no minimise or maximise buttons.
        if (m_borderStyle == bsSingle || m_borderStyle == bsSizeable) {
            if (inSet(m_borderIcons, biMinimize))
                flags |= Qt::WindowMinimizeButtonHint;
            if (inSet(m_borderIcons, biMaximize))
                flags |= Qt::WindowMaximizeButtonHint;
        }
        if (inSet(m_borderIcons, biHelp))
            flags |= Qt::WindowContextHelpButtonHint;
    }
    if (m_formStyle == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    w->setWindowFlags(flags);
    applySizeLimits();
    if (wasVisible)
        w->show();
}

// A window with a fixed border keeps the size the program gives it; a
// sizeable one may be resized by the user within its constraints.
void TForm::applySizeLimits()
{
    QWidget* w = Widget();
    if (!w)
        return;
    const bool sizeable = m_borderStyle == bsSizeable || m_borderStyle == bsSizeToolWin || m_borderStyle == bsNone;
    if (!sizeable) {
        w->setFixedSize(w->size());
        return;
    }
    const TSizeConstraints* c = Constraints();
    w->setMinimumSize(c->MinWidth(), c->MinHeight());
    w->setMaximumSize(c->MaxWidth() > 0 ? c->MaxWidth() : QWIDGETSIZE_MAX,
                      c->MaxHeight() > 0 ? c->MaxHeight() : QWIDGETSIZE_MAX);
}

void TForm::SetIcon(TPicture* icon)
{
    m_icon->Assign(icon);
}

void TForm::SetPosition(TPosition position)
{
    m_position = position;
}

TWindowState TForm::WindowState() const
{
    if (!Widget() || !Widget()->isVisible())
        return m_windowState;
    const auto s = Widget()->windowState();
    if (s & Qt::WindowMinimized)
        return wsMinimized;
    if (s & Qt::WindowMaximized)
        return wsMaximized;
    return wsNormal;
}

void TForm::SetWindowState(TWindowState state)
{
    m_windowState = state;
    QWidget* w = Widget();
    if (!w || !w->isVisible())
        return;
    switch (state) {
    case wsMinimized: w->showMinimized(); break;
    case wsMaximized: w->showMaximized(); break;
    default: w->showNormal(); break;
    }
}

void TForm::SetAlphaBlend(bool v)
{
    m_alphaBlend = v;
    if (Widget())
        Widget()->setWindowOpacity(v ? m_alphaBlendValue / 255.0 : 1.0);
}

void TForm::SetAlphaBlendValue(int v)
{
    m_alphaBlendValue = std::clamp(v, 0, 255);
    SetAlphaBlend(m_alphaBlend);
}

TMainMenu* TForm::Menu() const
{
    return qobject_cast<TMainMenu*>(m_menu.data());
}

void TForm::SetMenu(TMainMenu* menu)
{
    if (TMainMenu* old = Menu())
        old->OnItemsChanged = nullptr;
    m_menu = menu;
    if (menu)
        menu->OnItemsChanged = [this] { rebuildMenuBar(); };
    rebuildMenuBar();
}

void TForm::rebuildMenuBar()
{
    TMainMenu* menu = Menu();
    if (!menu) {
        delete m_menuBar;
        m_menuBar = nullptr;
    } else {
        if (!m_menuBar)
            m_menuBar = new QMenuBar(Widget());
        m_menuBar->clear();
        TMenuItem* root = menu->Items();
        for (int i = 0; i < root->Count(); ++i)
            m_menuBar->addAction(root->Items(i)->Action());
        m_menuBar->show();
    }
    placeClientArea();
    realignIfResized();
}

TWinControl* TForm::ActiveControl() const
{
    if (Widget() && Widget()->isVisible()) {
        if (QWidget* focus = Widget()->focusWidget())
            if (auto c = dynamic_cast<TWinControl*>(TControl::FromWidget(focus)); c && c != this)
                return c;
    }
    return m_pendingActive;
}

void TForm::SetActiveControl(TWinControl* control)
{
    if (control && !ContainsControl(control))
        return;
    m_pendingActive = control;
    if (control && control->Widget() && Widget() && Widget()->isVisible() && control->CanFocus()) {
        control->Widget()->setFocus(Qt::OtherFocusReason);
        Widget()->activateWindow();
    }
}

void TForm::SetModalResult(TModalResult result)
{
    m_modalResult = result;
    if (result != mrNone && m_modalLoop)
        m_modalLoop->exit();
}

void TForm::SetVisible(bool visible)
{
    QWidget* w = Widget();
    if (!w)
        return;
    TControl::SetVisible(visible);
    if (visible) {
        if (!m_placed) {
            applyPlacement();
            m_placed = true;
        }
        switch (m_windowState) {
        case wsMinimized: w->showMinimized(); break;
        case wsMaximized: w->showMaximized(); break;
        default: w->show(); break;
        }
        // The offscreen platform of headless runs has no stacking order.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            w->raise();
        w->activateWindow();
        if (m_pendingActive)
            SetActiveControl(m_pendingActive);
    } else {
        w->hide();
        // Hiding a modal form ends its loop as a cancel.
        if (m_modalLoop && m_modalResult == mrNone)
            SetModalResult(mrCancel);
    }
}

// Position rules apply once, when the form is first shown.
void TForm::applyPlacement()
{
    QWidget* w = Widget();
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect();
    QWidget* centreOn = nullptr;
    switch (m_position) {
    case poMainFormCenter:
        if (g_mainForm && g_mainForm != this && g_mainForm->Widget()->isVisible())
            centreOn = g_mainForm->Widget();
        break;
    case poOwnerFormCenter:
        if (auto owner = qobject_cast<TForm*>(Owner()); owner && owner->Widget()->isVisible())
            centreOn = owner->Widget();
        break;
    case poScreenCenter:
    case poDesktopCenter:
        break;
    default:
        return;
    }
    if (centreOn)
        area = centreOn->frameGeometry();
    if (!area.isValid())
        return;
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}

// Without a screen no user can end a modal loop: the form is shown (its
// OnShow and OnActivate handlers run and may set ModalResult or press a
// button that does), pending events are handled, and the answer is the
// ModalResult it then has, mrCancel when none.
TModalResult TForm::showModalWithoutScreen()
{
    QPointer<TForm> self(this);
    m_modalResult = mrNone;
    Show();
    QCoreApplication::processEvents();
    if (!self)
        return mrCancel;
    const TModalResult result = m_modalResult;
    Hide();
    return result == mrNone ? mrCancel : result;
}

TModalResult TForm::ShowModal()
{
    QWidget* w = Widget();
    if (!w || m_modalLoop)
        return mrCancel;
    if (isHeadless())
        return showModalWithoutScreen();
    if (w->isVisible())
        w->hide();
    QPointer<TForm> self(this);
    m_modalResult = mrNone;
    w->setWindowModality(Qt::ApplicationModal);
    // The loop is known before the form shows, so that an OnShow handler
    // that closes the form or sets its result ends it instead of leaving a
    // hidden form with a loop nobody ends.
    QEventLoop loop;
    m_modalLoop = &loop;
    Show();
    while (self) {
        if (m_modalResult == mrNone)
            loop.exec(QEventLoop::DialogExec);
        if (!self)
            return mrCancel;
        if (m_modalResult == mrNone) {
            m_modalResult = mrCancel; // the application is quitting
            break;
        }
        closeModal();
        if (m_modalResult != mrNone)
            break;
    }
    if (!self)
        return mrCancel;
    m_modalLoop = nullptr;
    const TModalResult result = m_modalResult == mrNone ? mrCancel : m_modalResult;
    if (w->isVisible()) {
        TControl::SetVisible(false);
        w->hide();
    }
    w->setWindowModality(Qt::NonModal);
    return result;
}

// The end of a modal loop asks the same questions as Close: when
// OnCloseQuery refuses or OnClose answers caNone the form stays open.
void TForm::closeModal()
{
    TCloseAction action = caNone;
    if (CloseQuery()) {
        action = caHide;
        if (OnClose)
            OnClose(this, action);
    }
    if (action == caNone)
        m_modalResult = mrNone;
    else if (action == caFree)
        Release();
}

bool TForm::CloseQuery()
{
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::Close()
{
    if (m_modalLoop) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    // Closing the main form ends the program, whatever else it asked for.
    if (action != caNone && g_mainForm == this) {
        Hide();
        // Queued, so that a close before the main loop runs (from the main
        // form's OnShow, say) still ends the program once the loop starts.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    switch (action) {
    case caNone: break;
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    case caFree: Release(); break;
    }
}

void TForm::Release()
{
    Hide();
    deleteLater();
}

bool TForm::DialogKey(int virtualKey)
{
    for (TWinControl* c : GetTabOrderList()) {
        auto button = dynamic_cast<TButton*>(c);
        if (!button || !button->Showing() || !button->Enabled())
            continue;
        if ((virtualKey == VK_RETURN && button->Default()) || (virtualKey == VK_ESCAPE && button->Cancel())) {
            button->Click();
            return true;
        }
    }
    return false;
}

const std::vector<TForm*>& TForm::AllForms()
{
    return formList();
}

TForm* TForm::MainForm()
{
    return g_mainForm;
}

void TForm::SetMainForm(TForm* form)
{
    g_mainForm = form;
}

bool TForm::filterEvent(QObject* watched, QEvent* event)
{
    if (watched == Widget()) {
        switch (event->type()) {
        case QEvent::Close:
            // The window's close button goes through the form's close rules.
            event->ignore();
            Close();
            return true;
        case QEvent::Show:
            if (!event->spontaneous() && OnShow)
                OnShow(this);
            break;
        case QEvent::Hide:
            if (!event->spontaneous() && OnHide)
                OnHide(this);
            break;
        case QEvent::WindowActivate:
            if (OnActivate)
                OnActivate(this);
            break;
        case QEvent::WindowDeactivate:
            if (OnDeactivate)
                OnDeactivate(this);
            break;
        case QEvent::Paint:
            if (OnPaint)
                OnPaint(this);
            break;
        default:
            break;
        }
    }
    return TWinControl::filterEvent(watched, event);
}

} // namespace vcl
