#pragma once
// Controls that show or choose a position in a range: TProgressBar and
// TTrackBar.
#include "platform/vcl/WinControl.h"

class QProgressBar;
class QSlider;

namespace vcl {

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
    void SetStep(int v) { m_step = v; }
    void StepIt() { StepBy(m_step); }
    void StepBy(int delta) { SetPosition(m_position + delta); }
    TProgressBarOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TProgressBarOrientation o);
    TProgressBarStyle Style() const { return m_style; }
    void SetStyle(TProgressBarStyle style);
    bool Smooth() const { return m_smooth; }
    void SetSmooth(bool v) { m_smooth = v; }

    QProgressBar* Bar() const;

protected:
    bool acceptsFocus() const override { return false; }

private:
    int m_position = 0;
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

} // namespace vcl
