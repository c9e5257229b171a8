#pragma once
// TControl: a component that shows a Qt widget, with the position, size,
// alignment, anchors, font, colour, pointer, hint, visibility and mouse
// events of a toolkit control.
//
// The control owns its widget. Geometry is the widget's geometry, in pixels
// relative to the parent's client area. A control without a parent keeps its
// widget hidden; forms are the exception (their widget is a window).
#include "platform/vcl/Component.h"
#include "platform/vcl/Font.h"

#include <QPalette>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QEvent;
class QMouseEvent;

namespace vcl {

class TWinControl;
class TForm;
class TPopupMenu;
class TAction;

// Size limits of a control; 0 means no limit.
class TSizeConstraints : public TPersistent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    using TPersistent::TPersistent;
    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int v) { set(m_minWidth, v); }
    int MinHeight() const { return m_minHeight; }
    void SetMinHeight(int v) { set(m_minHeight, v); }
    int MaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(int v) { set(m_maxWidth, v); }
    int MaxHeight() const { return m_maxHeight; }
    void SetMaxHeight(int v) { set(m_maxHeight, v); }

    QSize constrain(QSize size) const;
    std::function<void()> OnChange;

private:
    void set(int& field, int value);
    int m_minWidth = 0, m_minHeight = 0, m_maxWidth = 0, m_maxHeight = 0;
};

class TControl : public TComponent {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    ~TControl() override;

    QWidget* Widget() const { return m_widget; }
    // The control that shows this widget, or the nearest one above it.
    static TControl* FromWidget(const QWidget* widget);

    TWinControl* Parent() const { return m_parent; }
    virtual void SetParent(TWinControl* parent);

    int Left() const;
    void SetLeft(int v);
    int Top() const;
    void SetTop(int v);
    int Width() const;
    void SetWidth(int v);
    int Height() const;
    void SetHeight(int v);
    void SetBounds(int left, int top, int width, int height);
    QRect BoundsRect() const;
    // Area inside the control's border in which its children are placed.
    virtual QRect ClientRect() const;
    int ClientWidth() const { return ClientRect().width(); }
    void SetClientWidth(int v);
    int ClientHeight() const { return ClientRect().height(); }
    void SetClientHeight(int v);

    TAlign Align() const { return m_align; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return m_anchors; }
    void SetAnchors(TAnchors anchors);
    TSizeConstraints* Constraints() const { return m_constraints; }

    TFont* Font() const { return m_font; }
    void SetFont(TFont* font);
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool v);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool v);
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor cursor);
    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool v);
    TBiDiMode BiDiMode() const { return m_biDiMode; }
    void SetBiDiMode(TBiDiMode mode);
    TPopupMenu* PopupMenu() const;
    void SetPopupMenu(TPopupMenu* menu);
    // The action the control follows; linking replaces OnClick by the action.
    TAction* LinkedAction() const;
    void SetLinkedAction(TAction* action);

    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible together with every parent.
    bool Showing() const;
    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled);

    void BringToFront();
    void SendToBack();
    void Invalidate();
    void Repaint();
    void Refresh() { Repaint(); }
    QPoint ClientToScreen(QPoint p) const;
    QPoint ScreenToClient(QPoint p) const;

    // Runs the click reaction (OnClick, else the linked action), as a user's click would.
    virtual void Click();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TMouseWheelEvent OnMouseWheel;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

protected:
    TControl(TComponent* owner, QWidget* widget);

    // Routes the events of an inner widget (a scroll area's viewport, an
    // editor inside a spin box) through this control.
    void watch(QWidget* widget);
    // Every event of a watched widget comes here first; true consumes it.
    virtual bool filterEvent(QObject* watched, QEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) final;

    // Clicks come from mouse releases unless the widget reports them itself.
    virtual bool clicksFromMouse() const { return true; }
    // Palette role that Color paints.
    virtual QPalette::ColorRole colorRole() const { return QPalette::Window; }
    // Whether Color fills the background (a transparent label does not).
    virtual bool fillsBackground() const { return true; }
    virtual void applyFont();
    void applyColor();
    // Shows or hides the widget as Visible and the parent say.
    virtual void applyVisibility();
    // False for controls whose parent's Qt widget places them itself (tab sheets).
    virtual bool placedByParentLayout() const { return true; }
    // The mouse pointer shown over the widget when Cursor is crDefault.
    virtual void applyCursor();
    void applyToolTip();

    // Stops the widget's signals and events from reaching this control;
    // called first thing while the control is being destroyed.
    void detachFromWidget();

    // Bounds set by alignment or anchors: unlike SetBounds they keep the
    // anchor reference of the control.
    void setBoundsByLayout(const QRect& bounds);
    // Called after the widget's size or position changed.
    virtual void boundsChanged();

private:
    friend class TWinControl;
    void applyBounds(QRect bounds);
    void rememberAnchorOrigin();
    QRect anchoredBounds(QSize parentClientSize) const;
    void parentFontChanged();
    void parentColorChanged();
    void handleMouse(QObject* watched, QMouseEvent* event);

    QPointer<QWidget> m_widget;
    TWinControl* m_parent = nullptr;
    TAlign m_align = alNone;
    TAnchors m_anchors = defaultAnchors;
    QRect m_originBounds;
    QSize m_originParentSize;
    TSizeConstraints* m_constraints;
    TFont* m_font;
    bool m_parentFont = true;
    bool m_applyingParentFont = false;
    TColor m_color = clBtnFace;
    bool m_parentColor = false;
    TCursor m_cursor = crDefault;
    QString m_hint;
    bool m_showHint = false;
    TBiDiMode m_biDiMode = bdLeftToRight;
    QPointer<TPopupMenu> m_popupMenu;
    QPointer<TAction> m_linkedAction;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_mousePressed = false;
    QSize m_lastSize;
};

// The form at the top of a control's parent chain (the control itself when
// it is a form), or null.
TForm* GetParentForm(const TControl* control);

// A control that never takes the focus and holds no children (labels,
// images, splitters).
class TGraphicControl : public TControl {
    Q_OBJECT
    VCL_CLASS_INFO
protected:
    TGraphicControl(TComponent* owner, QWidget* widget);
};

} // namespace vcl
