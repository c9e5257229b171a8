#include "platform/vcl/RangeControls.h"

#include "platform/vcl/ClassBuilder.h"

#include <QProgressBar>
#include <QSlider>

namespace vcl {

const ClassInfo& TProgressBar::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TProgressBar>("TProgressBar", &TWinControl::staticClassInfo())
            .property("Max", &TProgressBar::Max, &TProgressBar::SetMax)
            .property("Min", &TProgressBar::Min, &TProgressBar::SetMin)
            .enumeration("Orientation", "TProgressBarOrientation", &TProgressBar::Orientation,
                         &TProgressBar::SetOrientation)
            .property("Position", &TProgressBar::Position, &TProgressBar::SetPosition)
            .property("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth)
            .property("Step", &TProgressBar::Step, &TProgressBar::SetStep)
            .enumeration("Style", "TProgressBarStyle", &TProgressBar::Style, &TProgressBar::SetStyle)
            .method("StepIt", "procedure StepIt", [](TProgressBar& p, QVariantList&) { p.StepIt(); return QVariant(); })
            .method("StepBy", "procedure StepBy(Delta: Integer)",
                    [](TProgressBar& p, QVariantList& a) { p.StepBy(a.value(0).toInt()); return QVariant(); })
            .creatable()
            .build();
    return info;
}

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner, new QProgressBar)
{
    Bar()->setRange(0, 100);
    Bar()->setValue(0);
    Bar()->setTextVisible(false);
    SetBounds(0, 0, 150, 17);
}

QProgressBar* TProgressBar::Bar() const
{
    return static_cast<QProgressBar*>(Widget());
}

int TProgressBar::Min() const
{
    return Bar() ? Bar()->minimum() : 0;
}

void TProgressBar::SetMin(int v)
{
    if (Bar())
        Bar()->setMinimum(v);
    SetPosition(m_position);
}

int TProgressBar::Max() const
{
    return Bar() ? Bar()->maximum() : 100;
}

void TProgressBar::SetMax(int v)
{
    if (Bar())
        Bar()->setMaximum(v);
    SetPosition(m_position);
}

// The position stays within Min..Max.
void TProgressBar::SetPosition(int v)
{
    m_position = std::clamp(v, Min(), std::max(Min(), Max()));
    if (Bar() && m_style == pbstNormal)
        Bar()->setValue(m_position);
}

void TProgressBar::SetOrientation(TProgressBarOrientation o)
{
    m_orientation = o;
    if (Bar())
        Bar()->setOrientation(o == pbVertical ? Qt::Vertical : Qt::Horizontal);
}

// A marquee bar moves without a position: Qt shows that for an empty range.
void TProgressBar::SetStyle(TProgressBarStyle style)
{
    m_style = style;
    if (!Bar())
        return;
    if (style == pbstMarquee) {
        Bar()->setRange(0, 0);
    } else {
        Bar()->setRange(Min(), Max());
        Bar()->setValue(m_position);
    }
}

const ClassInfo& TTrackBar::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TTrackBar>("TTrackBar", &TWinControl::staticClassInfo())
            .property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency)
            .property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize)
            .property("Max", &TTrackBar::Max, &TTrackBar::SetMax)
            .property("Min", &TTrackBar::Min, &TTrackBar::SetMin)
            .enumeration("Orientation", "TTrackBarOrientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation)
            .property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize)
            .property("Position", &TTrackBar::Position, &TTrackBar::SetPosition)
            .enumeration("TickMarks", "TTickMark", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks)
            .enumeration("TickStyle", "TTickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle)
            .event("OnChange", &TTrackBar::OnChange)
            .creatable()
            .build();
    return info;
}

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner, new QSlider(Qt::Horizontal))
{
    makeInputControl();
    Slider()->setRange(0, 10);
    Slider()->setPageStep(2);
    Slider()->setTickInterval(1);
    applyTicks();
    QObject::connect(Slider(), &QSlider::valueChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
    SetBounds(0, 0, 150, 45);
}

QSlider* TTrackBar::Slider() const
{
    return static_cast<QSlider*>(Widget());
}

int TTrackBar::Min() const { return Slider() ? Slider()->minimum() : 0; }
void TTrackBar::SetMin(int v) { if (Slider()) Slider()->setMinimum(v); }
int TTrackBar::Max() const { return Slider() ? Slider()->maximum() : 10; }
void TTrackBar::SetMax(int v) { if (Slider()) Slider()->setMaximum(v); }
int TTrackBar::Position() const { return Slider() ? Slider()->value() : 0; }
void TTrackBar::SetPosition(int v) { if (Slider()) Slider()->setValue(v); }
int TTrackBar::Frequency() const { return Slider() ? Slider()->tickInterval() : 1; }
void TTrackBar::SetFrequency(int v) { if (Slider()) Slider()->setTickInterval(std::max(1, v)); }
int TTrackBar::PageSize() const { return Slider() ? Slider()->pageStep() : 2; }
void TTrackBar::SetPageSize(int v) { if (Slider()) Slider()->setPageStep(v); }
int TTrackBar::LineSize() const { return Slider() ? Slider()->singleStep() : 1; }
void TTrackBar::SetLineSize(int v) { if (Slider()) Slider()->setSingleStep(v); }

TTrackBarOrientation TTrackBar::Orientation() const
{
    return Slider() && Slider()->orientation() == Qt::Vertical ? trVertical : trHorizontal;
}

void TTrackBar::SetOrientation(TTrackBarOrientation o)
{
    if (Slider())
        Slider()->setOrientation(o == trVertical ? Qt::Vertical : Qt::Horizontal);
}

void TTrackBar::SetTickStyle(TTickStyle s)
{
    m_tickStyle = s;
    applyTicks();
}

void TTrackBar::SetTickMarks(TTickMark m)
{
    m_tickMarks = m;
    applyTicks();
}

void TTrackBar::applyTicks()
{
    if (!Slider())
        return;
    if (m_tickStyle == tsNone) {
        Slider()->setTickPosition(QSlider::NoTicks);
        return;
    }
    static const QSlider::TickPosition positions[] = {QSlider::TicksBelow, QSlider::TicksAbove,
                                                      QSlider::TicksBothSides};
    Slider()->setTickPosition(positions[m_tickMarks]);
}

} // namespace vcl
