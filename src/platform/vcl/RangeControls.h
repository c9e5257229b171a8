/*
 * Declares the four range controls over forward-declared Qt widgets, each reachable through its
 * own accessor (Bar, Slider or Spin). Getters without inline bodies ask the Qt widget. The fields
 * here hold what the widget does not: the progress bar's position, step and style, the track bar's
 * tick settings, the scroll bar's page size and the values of TUpDown. TUpDown's m_stepping flag
 * must be set around any write to its spin box, so that the write is not taken for an arrow press.
 */
#pragma once
// Controls that show or choose a position in a range: TProgressBar,
// TTrackBar, TScrollBar and TUpDown (a pair of arrows that steps Position by
// Increment and shows it in its Associate control).
#include "platform/vcl/WinControl.h"

class QProgressBar;
class QScrollBar;
class QSlider;
class QSpinBox;

namespace vcl {

// pbstMarquee shows a moving bar with no position; SetStyle switches the Qt range to match.
enum TProgressBarStyle { pbstNormal, pbstMarquee };

class TProgressBar : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TProgressBar(TComponent* owner);

    int Min() const;
    void SetMin(int v);
    int Max() const;
    void SetMax(int v);
    int Position() const { return m_position; }
    void SetPosition(int v);
    int Step() const { return m_step; }
    // Only stored; it takes effect at the next StepIt.
    void SetStep(int v) { m_step = v; }
    // Past Max (or below Min) the bar starts over from the other end, as the
    // system's progress bar does; StepBy stops at the ends instead.
    void StepIt();
    void StepBy(int delta) { SetPosition(m_position + delta); }
    TProgressBarOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TProgressBarOrientation o);
    TProgressBarStyle Style() const { return m_style; }
    void SetStyle(TProgressBarStyle style);
    bool Smooth() const { return m_smooth; }
    void SetSmooth(bool v) { m_smooth = v; }

    QProgressBar* Bar() const;

protected:
    // A progress bar never accepts focus.
    bool acceptsFocus() const override { return false; }

private:
    int m_position = 0;
    // Each StepIt moves 10 unless Step is changed.
    int m_step = 10;
    TProgressBarOrientation m_orientation = pbHorizontal;
    TProgressBarStyle m_style = pbstNormal;
    bool m_smooth = false;
};

class TTrackBar : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TTrackBar(TComponent* owner);

    int Min() const;
    void SetMin(int v);
    int Max() const;
    void SetMax(int v);
    int Position() const;
    void SetPosition(int v);
    int Frequency() const;
    void SetFrequency(int v);
    int PageSize() const;
    void SetPageSize(int v);
    int LineSize() const;
    void SetLineSize(int v);
    TTrackBarOrientation Orientation() const;
    void SetOrientation(TTrackBarOrientation o);
    TTickStyle TickStyle() const { return m_tickStyle; }
    void SetTickStyle(TTickStyle s);
    TTickMark TickMarks() const { return m_tickMarks; }
    void SetTickMarks(TTickMark m);

    QSlider* Slider() const;

    TNotifyEvent OnChange;

private:
    void applyTicks();

    TTickStyle m_tickStyle = tsAuto;
    TTickMark m_tickMarks = tmBottomRight;
};

class TScrollBar : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TScrollBar(TComponent* owner);

    TScrollBarKind Kind() const;
    void SetKind(TScrollBarKind kind);
    int Min() const;
    void SetMin(int v);
    int Max() const;
    void SetMax(int v);
    int Position() const;
    void SetPosition(int v);
    int SmallChange() const;
    void SetSmallChange(int v);
    int LargeChange() const;
    void SetLargeChange(int v);
    int PageSize() const { return m_pageSize; }
    void SetPageSize(int v);

    QScrollBar* Bar() const;

    TNotifyEvent OnChange;

private:
    // Zero means the Qt maximum is Max itself; larger values take PageSize - 1 off it.
    int m_pageSize = 0;
};

class TUpDown : public TWinControl {
    Q_OBJECT
    VCL_CLASS_INFO
public:
    explicit TUpDown(TComponent* owner);

    int Min() const { return m_min; }
    void SetMin(int v);
    int Max() const { return m_max; }
    void SetMax(int v);
    int Position() const { return m_position; }
    // Kept within Min..Max (wrapping round with Wrap when stepped).
    void SetPosition(int v);
    int Increment() const { return m_increment; }
    void SetIncrement(int v) { m_increment = v; }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool v) { m_wrap = v; }
    bool Thousands() const { return m_thousands; }
    void SetThousands(bool v);
    TUDOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TUDOrientation o) { m_orientation = o; }
    TUDAlignButton AlignButton() const { return m_alignButton; }
    void SetAlignButton(TUDAlignButton a) { m_alignButton = a; }
    TWinControl* Associate() const { return m_associate; }
    void SetAssociate(TWinControl* control);
    // One step as a press of an arrow: OnChanging may refuse it, OnClick follows.
    void Step(TUDBtnType button);

    QSpinBox* Spin() const;

    TUDClickEvent OnClick;
    // Declared with the tab-change type; Step calls it with the sender and a bool it may clear to
    // refuse the step.
    TTabChangingEvent OnChanging;

private:
    void showPosition();

    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_increment = 1;
    bool m_wrap = false;
    // Thousands is on by default, so positions are written with the locale's grouping.
    bool m_thousands = true;
    // True while this code writes the spin box, so its valueChanged handler ignores the write.
    bool m_stepping = false;
    TUDOrientation m_orientation = udVertical;
    TUDAlignButton m_alignButton = udRight;
    // A QPointer turns null when the associated control is destroyed, so showPosition then writes
    // nowhere.
    QPointer<TWinControl> m_associate;
};

} // namespace vcl
