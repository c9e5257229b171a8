/*
 * Wraps QProgressBar, QSlider, QScrollBar and QSpinBox as range controls and publishes each one's
 * properties, methods and events through ClassBuilder. TProgressBar and TUpDown keep Position in
 * their own field and push it to the widget. TTrackBar and TScrollBar read and write the Qt widget
 * directly and forward its valueChanged signal to OnChange. TUpDown treats its spin box only as a
 * source of arrow presses and writes its position as text into the associated control through
 * property lookup.
 */
#include "platform/vcl/RangeControls.h"

#include "platform/vcl/ClassBuilder.h"

#include <QLocale>
#include <limits>
#include <QProgressBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QSlider>

namespace vcl {

const ClassInfo& TProgressBar::staticClassInfo()
{
    // StepIt and StepBy are callable by name; StepBy reads its first argument as an integer, and
    // QList::value gives 0 when none is passed.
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

// Starts as a 0..100 bar at position 0 with no percentage text, 150 by 17.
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
    // With no widget, the getters report the defaults the constructor sets.
    return Bar() ? Bar()->minimum() : 0;
}

void TProgressBar::SetMin(int v)
{
    if (Bar())
        Bar()->setMinimum(v);
    // The stored position is clamped again against the new range.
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
    // Taking the larger of Min and Max keeps std::clamp's upper bound at or above its lower one;
    // with Min 50 and Max 10, every position becomes 50.
    m_position = std::clamp(v, Min(), std::max(Min(), Max()));
    // A marquee bar's range is empty, so the value is only stored; SetStyle hands it to the bar on
    // returning to pbstNormal.
    if (Bar() && m_style == pbstNormal)
        Bar()->setValue(m_position);
}

void TProgressBar::SetOrientation(TProgressBarOrientation o)
{
    m_orientation = o;
    if (Bar())
        Bar()->setOrientation(o == pbVertical ? Qt::Vertical : Qt::Horizontal);
}

void TProgressBar::StepIt()
{
    const int low = Min();
    const int span = Max() - low;
    int next = m_position + m_step;
    // Only steps that pass an end wrap, and reaching Max exactly does not. With Min 0, Max 100 and
    // Step 10, 95 becomes 5, and stepping by -10, 5 becomes 95. An empty span leaves the step to
    // be clamped.
    if (span > 0 && (next > Max() || next < low)) {
        next = (next - low) % span;
        next = low + (next < 0 ? next + span : next);
    }
    SetPosition(next);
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

// Starts with range 0..10, a page of 2 and a tick at every value, 150 by 45.
TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner, new QSlider(Qt::Horizontal))
{
    makeInputControl();
    Slider()->setRange(0, 10);
    Slider()->setPageStep(2);
    Slider()->setTickInterval(1);
    applyTicks();
    // QSlider emits valueChanged for programmatic changes as well, so SetPosition and range
    // changes that move the value run OnChange too.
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
// A frequency below 1 is raised to 1, giving a tick at every value.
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
    // Any style other than tsNone, including the default tsAuto, shows ticks at the side TickMarks
    // picks.
    if (m_tickStyle == tsNone) {
        Slider()->setTickPosition(QSlider::NoTicks);
        return;
    }
    // Indexed directly by the TickMarks value, so the enumeration's first three ordinals map to
    // below, above and both sides.
    static const QSlider::TickPosition positions[] = {QSlider::TicksBelow, QSlider::TicksAbove,
                                                      QSlider::TicksBothSides};
    Slider()->setTickPosition(positions[m_tickMarks]);
}

const ClassInfo& TScrollBar::staticClassInfo()
{
    static const ClassInfo& info =
        ClassBuilder<TScrollBar>("TScrollBar", &TWinControl::staticClassInfo())
            .enumeration("Kind", "TScrollBarKind", &TScrollBar::Kind, &TScrollBar::SetKind)
            .property("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange)
            .property("Max", &TScrollBar::Max, &TScrollBar::SetMax)
            .property("Min", &TScrollBar::Min, &TScrollBar::SetMin)
            .property("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize)
            .property("Position", &TScrollBar::Position, &TScrollBar::SetPosition)
            .property("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange)
            .event("OnChange", &TScrollBar::OnChange)
            .creatable()
            .build();
    return info;
}

// Starts with range 0..100 and a page size of 0, 121 by 17.
TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner, new QScrollBar(Qt::Horizontal))
{
    makeInputControl();
    Bar()->setRange(0, 100);
    QObject::connect(Bar(), &QScrollBar::valueChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
    SetBounds(0, 0, 121, 17);
}

QScrollBar* TScrollBar::Bar() const
{
    return static_cast<QScrollBar*>(Widget());
}

TScrollBarKind TScrollBar::Kind() const
{
    return Bar() && Bar()->orientation() == Qt::Vertical ? sbVertical : sbHorizontal;
}

void TScrollBar::SetKind(TScrollBarKind kind)
{
    if (Bar())
        Bar()->setOrientation(kind == sbVertical ? Qt::Vertical : Qt::Horizontal);
}

int TScrollBar::Min() const { return Bar() ? Bar()->minimum() : 0; }
void TScrollBar::SetMin(int v) { if (Bar()) Bar()->setMinimum(v); }
// The range Qt keeps ends PageSize before Max, as the scroll box covers that much.
int TScrollBar::Max() const { return Bar() ? Bar()->maximum() + std::max(0, m_pageSize - 1) : 100; }
// SetMax does the reverse of Max: Max 100 with PageSize 10 stores 91, never less than Min.
void TScrollBar::SetMax(int v) { if (Bar()) Bar()->setMaximum(std::max(Min(), v - std::max(0, m_pageSize - 1))); }
int TScrollBar::Position() const { return Bar() ? Bar()->value() : 0; }
void TScrollBar::SetPosition(int v) { if (Bar()) Bar()->setValue(v); }
int TScrollBar::SmallChange() const { return Bar() ? Bar()->singleStep() : 1; }
void TScrollBar::SetSmallChange(int v) { if (Bar()) Bar()->setSingleStep(v); }
int TScrollBar::LargeChange() const { return Bar() ? Bar()->pageStep() : 1; }
void TScrollBar::SetLargeChange(int v) { if (Bar()) Bar()->setPageStep(v); }

void TScrollBar::SetPageSize(int v)
{
    // Max is read under the old page size and written back under the new one, so Max stays put
    // while Qt's range shrinks or grows; going from PageSize 0 to 20 with Max 100 leaves Qt a
    // maximum of 81.
    const int max = Max();
    m_pageSize = std::max(0, v);
    SetMax(max);
}

const ClassInfo& TUpDown::staticClassInfo()
{
    // OnChanging is published with a var AllowChange parameter, matching the bool reference Step
    // passes to it.
    static const ClassInfo& info =
        ClassBuilder<TUpDown>("TUpDown", &TWinControl::staticClassInfo())
            .enumeration("AlignButton", "TUDAlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton)
            .object("Associate", "TWinControl", &TUpDown::Associate, &TUpDown::SetAssociate)
            .property("Increment", &TUpDown::Increment, &TUpDown::SetIncrement)
            .property("Max", &TUpDown::Max, &TUpDown::SetMax)
            .property("Min", &TUpDown::Min, &TUpDown::SetMin)
            .enumeration("Orientation", "TUDOrientation", &TUpDown::Orientation, &TUpDown::SetOrientation)
            .property("Position", &TUpDown::Position, &TUpDown::SetPosition)
            .property("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands)
            .property("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap)
            .event("OnChanging", &TUpDown::OnChanging, "TUDChangingEvent", "Sender: TObject; var AllowChange: Boolean")
            .event("OnClick", &TUpDown::OnClick)
            .creatable()
            .build();
    return info;
}

// A spin box with its text hidden: only the arrows show.
TUpDown::TUpDown(TComponent* owner) : TWinControl(owner, new QSpinBox)
{
    makeInputControl();
    // The spin box gets the whole int range so that it does not itself stop an arrow press at our
    // Min or Max; the real limits are applied in Step.
    Spin()->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    Spin()->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    Spin()->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    // Each arrow press is one step of ours; the spin box's own value only carries it.
    QObject::connect(Spin(), &QSpinBox::valueChanged, this, [this](int value) {
        // Values written back by this code set m_stepping, so they are not mistaken for arrow
        // presses.
        if (m_stepping)
            return;
        // The spin box always sits at m_position, so a value above it can only come from the up
        // arrow.
        Step(value > m_position ? btNext : btPrev);
        m_stepping = true;
        Spin()->setValue(m_position);
        m_stepping = false;
    });
    // Syncing the spin box to 0 under the guard keeps construction from running a Step.
    m_stepping = true;
    Spin()->setValue(0);
    m_stepping = false;
    SetBounds(0, 0, 17, 25);
}

QSpinBox* TUpDown::Spin() const
{
    return static_cast<QSpinBox*>(Widget());
}

void TUpDown::SetMin(int v)
{
    m_min = v;
    SetPosition(m_position);
}

void TUpDown::SetMax(int v)
{
    m_max = v;
    SetPosition(m_position);
}

void TUpDown::SetPosition(int v)
{
    // Reversed limits still work: with Min 10 and Max 0, positions are kept within 0..10.
    m_position = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    if (Spin()) {
        m_stepping = true;
        Spin()->setValue(m_position);
        m_stepping = false;
    }
    showPosition();
}

void TUpDown::SetThousands(bool v)
{
    m_thousands = v;
    showPosition();
}

void TUpDown::SetAssociate(TWinControl* control)
{
    // A control cannot be its own associate; passing itself clears the association.
    m_associate = control == this ? nullptr : control;
    showPosition();
}

void TUpDown::Step(TUDBtnType button)
{
    bool allowed = true;
    if (OnChanging)
        OnChanging(this, allowed);
    if (!allowed)
        return;
    const int low = std::min(m_min, m_max), high = std::max(m_min, m_max);
    // Summed in 64 bits so that INT_MAX plus an increment is compared with the limits instead of
    // overflowing.
    const long long next = (long long)m_position + (button == btNext ? m_increment : -m_increment);
    // Wrap jumps to the opposite end instead of carrying the remainder: with 0..100, Increment 30
    // and Position 90, a step up gives 0 with Wrap and 100 without.
    if (next > high)
        SetPosition(m_wrap ? low : high);
    else if (next < low)
        SetPosition(m_wrap ? high : low);
    else
        SetPosition(int(next));
    // OnClick follows every allowed step, including one that is held at an end and leaves Position
    // unchanged; a refused step skips it.
    if (OnClick)
        OnClick(this, button);
}

// The associated control shows the position as its Text (or Caption).
void TUpDown::showPosition()
{
    if (!m_associate)
        return;
    // Thousands formats with the default QLocale, so any grouping separator follows that locale.
    const QString text = m_thousands ? QLocale().toString(m_position) : QString::number(m_position);
    const ClassInfo& info = m_associate->classInfo();
    // findProperty matches case-insensitively through the ancestors; a Text property without a
    // setter still wins over Caption, and then nothing is written.
    const PropertyInfo* target = info.findProperty(u"Text");
    if (!target)
        target = info.findProperty(u"Caption");
    if (target && target->set)
        target->set(m_associate, text);
}

} // namespace vcl
