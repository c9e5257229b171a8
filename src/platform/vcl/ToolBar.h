#pragma once
// TToolBar and TToolButton: a bar (aligned to the top by default) that lines
// up its buttons from left to right in the order they were put on it, each
// ButtonWidth by ButtonHeight, separators and dividers as narrow gaps. A
// check-style button stays down after a press; grouped check buttons of one
// bar let each other up.
#include "platform/vcl/Control.h"
#include "platform/vcl/WinControl.h"

#include <QPointer>

class QToolButton;

namespace vcl {

class TImageList;
class TPopupMenu;
class TToolBar;

class TToolButton : public TGraphicControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TToolButton(TComponent* owner);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    TToolButtonStyle Style() const { return m_style; }
    void SetStyle(TToolButtonStyle style);
    bool Down() const { return m_down; }
    void SetDown(bool v);
    bool Grouped() const { return m_grouped; }
    void SetGrouped(bool v) { m_grouped = v; }
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool v) { m_allowAllUp = v; }
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    TPopupMenu* DropdownMenu() const;
    void SetDropdownMenu(TPopupMenu* menu);
    // The position among the bar's buttons, -1 when it is on no bar.
    int Index() const;

    void Click() override;
    QToolButton* Button() const;
    void applyLook();

protected:
    bool clicksFromMouse() const override { return false; }

private:
    TToolBar* bar() const;
    bool isGap() const { return m_style == tbsSeparator || m_style == tbsDivider; }

    QString m_caption;
    TToolButtonStyle m_style = tbsButton;
    bool m_down = false;
    bool m_grouped = false;
    bool m_allowAllUp = false;
    int m_imageIndex = -1;
    QPointer<TPopupMenu> m_dropdownMenu;
};

class TToolBar : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TToolBar(TComponent* owner);

    int ButtonWidth() const { return m_buttonWidth; }
    void SetButtonWidth(int w);
    int ButtonHeight() const { return m_buttonHeight; }
    void SetButtonHeight(int h);
    bool ShowCaptions() const { return m_showCaptions; }
    void SetShowCaptions(bool v);
    bool Flat() const { return m_flat; }
    void SetFlat(bool v);
    int Indent() const { return m_indent; }
    void SetIndent(int v);
    TImageList* Images() const;
    void SetImages(TImageList* images);

    int ButtonCount() const;
    // The button at index; std::out_of_range outside 0 .. ButtonCount - 1.
    TToolButton* Buttons(int index) const;

    // Places the buttons again (after a button's style or width changed).
    void arrange();

protected:
    void childChanged(TControl* child) override;
    void removeControl(TControl* control) override;

private:
    int m_buttonWidth = 23;
    int m_buttonHeight = 22;
    bool m_showCaptions = false;
    bool m_flat = true;
    int m_indent = 0;
    bool m_arranging = false;
    QPointer<TImageList> m_images;
};

} // namespace vcl
