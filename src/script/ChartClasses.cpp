/*
 * Gives scripts chart objects: TChart, a family of series classes, and the axis, title, legend,
 * pen, pointer, marks and value-list objects reached through their properties. Each chart or
 * series is a ScriptChart or ScriptSeries held by shared_ptr; the engine's handle table and a
 * chart's series vector are the owners, and Free drops only the script's handle. Sub-objects are
 * structs embedded in their owner whose handles alias the owner's shared_ptr, so a script holding
 * an axis or title keeps the whole chart alive. Drawing, saving, printing and previewing all use
 * current(), a copy of the model with the title and date axes filled in.
 */
#include "script/ChartClasses.h"

#include "platform/chart/ChartPreview.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/pascal/Engine.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Dialogs.h"
#include "script/functions/FunctionFamilies.h"

#include <QApplication>
#include <QClipboard>

#include <map>
#include <memory>

namespace zentra {

namespace {

using pascal::CallContext;
using pascal::ClassInfo;
using pascal::Value;
using functions::real;
using functions::text;

// clNone and clDefault leave the colour to the chart.
constexpr int kClTeeColor = 536870912;

// A script series: the chart model's series, the class it was created as, a link back to the chart
// showing it, and the embedded sub-objects its properties hand out.
struct ScriptSeries : std::enable_shared_from_this<ScriptSeries> {
    chart::Series model;
    // The class the constructor ran for; seriesValue gives it to new handles so Series[i] reports
    // the real series class.
    const ClassInfo* cls = nullptr;
    // Weak because the chart holds its series by shared_ptr; a strong link back would keep both
    // alive for ever.
    std::weak_ptr<struct ScriptChart> parent;
    // Sub-objects scripts reach through properties; their addresses are their identity.
    struct ValueList { bool* dateTime; } xValues{&model.xDateTime}, yValues{&model.yDateTime};
    // Marks, Pointer and Frame hold only pointers back into this series, so their handles reach
    // the model through it.
    struct Marks { ScriptSeries* owner; } marks{this};
    struct Pointer { ScriptSeries* owner; } pointer{this};
    struct Pen { QColor* color; } frame{&model.pointerFrameColor};
    int vertAxis = 0;  // aLeftAxis
    int horizAxis = 1; // aBottomAxis
};

// A script chart: the model drawn from, the series it owns, the embedded sub-objects, and the
// title's lines, which stand apart from the model's title.
struct ScriptChart : std::enable_shared_from_this<ScriptChart> {
    chart::Chart model;
    std::vector<std::shared_ptr<ScriptSeries>> series; // keeps the series the chart shows alive
    struct Axes { ScriptChart* owner; } axes{this};
    // An axis as scripts see it: the model's axis and the chart that keeps it alive.
    struct AxisRef {
        // sides runs Bottom, Left, Top, Right, the order of sideNames in registerChart, which
        // indexes it by position.
        ScriptChart* owner;
        chart::Axis* axis;
        // Initialised from axis, declared just before it, so the title points at the same model
        // axis.
        struct Title { chart::Axis* axis; } title{axis};
    } sides[4]{{this, &model.bottom}, {this, &model.left}, {this, &model.top}, {this, &model.right}};
    struct Title { ScriptChart* owner; } title{this};
    struct Legend { ScriptChart* owner; } legend{this};
    // The title's lines; caption() joins them and current() copies the result into the drawn
    // chart.
    rtl::TStringList titleText;

    // Trimmed, so whitespace and line breaks at either end of the joined lines are dropped.
    QString caption() const { return QString::fromStdU16String(titleText.Text()).trimmed(); }
    // The chart to draw: the title's lines as its caption, date axes where
    // the series hold dates.
    chart::Chart current() const
    {
        // A copy, so the model itself keeps its own flags; only bottom and left get date flags
        // from the series, top and right keep theirs.
        chart::Chart drawn = model;
        drawn.title = caption();
        drawn.bottom.dateTime = dateTime(&model.bottom);
        drawn.left.dateTime = dateTime(&model.left);
        return drawn;
    }
    void add(const std::shared_ptr<ScriptSeries>& s)
    {
        // A series shown by another chart is taken out of that chart first, so it belongs to one
        // chart at a time.
        if (auto old = s->parent.lock(); old && old.get() != this)
            old->remove(s.get());
        s->parent = weak_from_this();
        // Adding a series already in this chart does not put it in series a second time.
        if (std::find(series.begin(), series.end(), s) == series.end())
            series.push_back(s);
        // Aliasing shared_ptr: the model's handle on the series shares ownership of the whole
        // ScriptSeries.
        model.addSeries(std::shared_ptr<chart::Series>(s, &s->model));
    }
    // An axis shows dates when it says so or a series' values on its side are dates.
    bool dateTime(const chart::Axis* axis) const
    {
        const bool horizontalSide = axis == &model.bottom || axis == &model.top;
        // Any series in the chart counts, whatever its VertAxis or HorizAxis: one series with
        // YValues.DateTime true makes both left and right report dates.
        return axis->dateTime || std::any_of(series.begin(), series.end(), [&](const auto& s) {
            return horizontalSide ? s->model.xDateTime : s->model.yDateTime;
        });
    }
    // Drops the series from the model and from series; if no handle holds it either, the
    // ScriptSeries is destroyed here.
    void remove(ScriptSeries* s)
    {
        model.removeSeries(&s->model);
        std::erase_if(series, [s](const std::shared_ptr<ScriptSeries>& p) { return p.get() == s; });
    }
};

// Charts and series live as long as a handle or a chart holds them; Free
// drops the script's handle only.
void releaseOnly(void*) {}

template <class T>
T& self(void* instance)
{
    return *static_cast<T*>(instance);
}

// The handle of a sub-object, sharing the lifetime of the object it belongs to.
template <class Owner>
Value subObject(pascal::Engine& engine, const std::shared_ptr<Owner>& owner, void* part, const char16_t* upperClass)
{
    // An existing handle for the part is reused, so reading the same property twice gives the same
    // object.
    pascal::HandleTable& handles = engine.handles();
    if (const uint32_t handle = handles.find(part))
        return Value::object(handle);
    // The handle's shared_ptr aliases the owner: it points at the part but keeps the owner alive.
    return Value::object(handles.add(part, engine.findClass(upperClass), std::shared_ptr<void>(owner, part)));
}

Value seriesValue(pascal::Engine& engine, ScriptSeries& s)
{
    // Same reuse as subObject; a new handle is made with the series' own class.
    if (const uint32_t handle = engine.handles().find(&s))
        return Value::object(handle);
    // shared_from_this needs a shared_ptr owner, which every series has from its constructor's
    // make_shared.
    std::shared_ptr<ScriptSeries> shared = s.shared_from_this();
    return Value::object(engine.handles().add(&s, s.cls, std::shared_ptr<void>(shared, &s)));
}

QColor colour(const Value& v)
{
    return vcl::toQColor(static_cast<vcl::TColor>(pascal::toInt(v)));
}

Value tcolor(const QColor& c)
{
    // An invalid QColor, meaning none chosen, reads back as kClTeeColor.
    return Value::integer(c.isValid() ? vcl::fromQColor(c) : kClTeeColor);
}

ScriptSeries& seriesArgument(const CallContext& c, int i)
{
    // Class names are passed upper-case to objectArgument, as to every class lookup in this file.
    return *static_cast<ScriptSeries*>(functions::objectArgument(c, i, u"TCHARTSERIES"));
}

ScriptChart& chartArgument(const CallContext& c, int i)
{
    return *static_cast<ScriptChart*>(functions::objectArgument(c, i, u"TCHART"));
}

void save(ScriptChart& chart, const QString& fileName)
{
    // Any failure of saveChart becomes an EFCreateError naming the file.
    if (!chart::saveChart(chart.current(), fileName))
        throw pascal::ScriptError(("Cannot create file \"" + fileName + "\".").toStdString(), "EFCreateError");
}

// Boolean, integer, string and colour properties over a field.
template <class T, class F>
void boolProperty(ClassInfo& cls, const char16_t* name, F field)
{
    // field returns a reference to the stored value, so one lambda serves both getter and setter;
    // the same holds for the three helpers below.
    cls.addProperty(
        name, u"Boolean", [field](void* i, const ClassInfo*, const std::u16string&) { return Value::boolean(field(self<T>(i))); },
        [field](void* i, const ClassInfo*, const std::u16string&, const Value& v) { field(self<T>(i)) = pascal::toBool(v); });
}

template <class T, class F>
void colourProperty(ClassInfo& cls, const char16_t* name, F field)
{
    cls.addProperty(
        name, u"TColor", [field](void* i, const ClassInfo*, const std::u16string&) { return tcolor(field(self<T>(i))); },
        [field](void* i, const ClassInfo*, const std::u16string&, const Value& v) { field(self<T>(i)) = colour(v); });
}

template <class T, class F>
void textProperty(ClassInfo& cls, const char16_t* name, F field)
{
    cls.addProperty(
        name, u"string",
        [field](void* i, const ClassInfo*, const std::u16string&) { return Value::str(field(self<T>(i)).toStdU16String()); },
        [field](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            field(self<T>(i)) = QString::fromStdU16String(pascal::toStr(v));
        });
}

template <class T, class F>
void numberProperty(ClassInfo& cls, const char16_t* name, const char16_t* type, F field)
{
    cls.addProperty(
        name, type, [field](void* i, const ClassInfo*, const std::u16string&) { return Value::real(field(self<T>(i))); },
        [field](void* i, const ClassInfo*, const std::u16string&, const Value& v) { field(self<T>(i)) = pascal::toFloat(v); });
}

// A handler adding one point: the numbers in these fields, then its label and
// (withColour) its colour, as the method's arguments give them in that order.
pascal::CallHandler pointAdder(std::vector<double chart::ChartPoint::*> fields, bool withColour, bool null = false)
{
    // AddXY(1.5, 2, 'a', clRed) traced: x takes argument 0, y argument 1, the label argument 2,
    // the colour argument 3; AddGantt(1, 5, 2, 'b') puts 1 in x, 5 in x2, 2 in y and 'b' in the
    // label, with no colour read.
    return [fields, withColour, null](CallContext& c) {
        chart::ChartPoint p;
        int i = 0;
        for (double chart::ChartPoint::*field : fields)
            p.*field = real(c, i++);
        p.label = text(c, i++);
        if (withColour)
            p.color = colour(c.args[i]);
        // Set after the fields, so an AddNullXY point carries its coordinates and label yet is
        // marked null.
        p.null = null;
        // The result is the index model.add returns for the new point.
        return Value::integer(self<ScriptSeries>(c.instance).model.add(p));
    };
}

void registerAxisClasses(pascal::Engine& engine)
{
    ClassInfo& valueList = engine.addClass(u"TChartValueList", u"TObject");
    // The flag is the model's xDateTime or yDateTime, so setting it changes which axes current()
    // draws as dates.
    boolProperty<ScriptSeries::ValueList>(valueList, u"DateTime", [](auto& l) -> bool& { return *l.dateTime; });

    using AxisRef = ScriptChart::AxisRef;
    ClassInfo& axisTitle = engine.addClass(u"TChartAxisTitle", u"TObject");
    textProperty<AxisRef::Title>(axisTitle, u"Caption", [](auto& t) -> QString& { return t.axis->title; });

    ClassInfo& axis = engine.addClass(u"TChartAxis", u"TObject");
    numberProperty<AxisRef>(axis, u"Minimum", u"Double", [](auto& a) -> double& { return a.axis->minimum; });
    numberProperty<AxisRef>(axis, u"Maximum", u"Double", [](auto& a) -> double& { return a.axis->maximum; });
    boolProperty<AxisRef>(axis, u"Automatic", [](auto& a) -> bool& { return a.axis->automatic; });
    boolProperty<AxisRef>(axis, u"Visible", [](auto& a) -> bool& { return a.axis->visible; });
    // Read-only and computed on each read, so it turns true when any series on that side holds
    // dates, not only when the axis is set.
    axis.addProperty(u"IsDateTime", u"Boolean", [](void* i, const ClassInfo*, const std::u16string&) {
        AxisRef& a = self<AxisRef>(i);
        return Value::boolean(a.owner->dateTime(a.axis));
    });
    axis.addProperty(u"Title", u"TChartAxisTitle", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        AxisRef& a = self<AxisRef>(i);
        // The title's handle keeps the chart, not only the axis, alive.
        return subObject(engine, a.owner->shared_from_this(), &a.title, u"TCHARTAXISTITLE");
    });
    axis.addMethod(u"procedure AdjustMaxMin", [](CallContext& c) {
        // Only turns Automatic back on; Minimum and Maximum keep their values.
        self<AxisRef>(c.instance).axis->automatic = true;
        return Value();
    });
    axis.addMethod(u"procedure SetMinMax(AMin, AMax: Double)", [](CallContext& c) {
        auto& a = *self<AxisRef>(c.instance).axis;
        a.minimum = real(c, 0);
        a.maximum = real(c, 1);
        // Giving explicit bounds turns Automatic off.
        a.automatic = false;
        return Value();
    });
}

void registerSeriesClasses(pascal::Engine& engine)
{
    ClassInfo& pen = engine.addClass(u"TChartPen", u"TObject");
    // TChartPen is reached only as a pointer's Frame, so its colour is the series'
    // pointerFrameColor.
    colourProperty<ScriptSeries::Pen>(pen, u"Color", [](auto& p) -> QColor& { return *p.color; });

    ClassInfo& pointer = engine.addClass(u"TSeriesPointer", u"TObject");
    pointer.addProperty(
        u"Size", u"integer",
        [](void* i, const ClassInfo*, const std::u16string&) { return Value::integer(self<ScriptSeries::Pointer>(i).owner->model.pointerSize); },
        [](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            self<ScriptSeries::Pointer>(i).owner->model.pointerSize = static_cast<int>(pascal::toInt(v));
        });
    colourProperty<ScriptSeries::Pointer>(pointer, u"Color", [](auto& p) -> QColor& { return p.owner->model.pointerColor; });
    pointer.addProperty(u"Frame", u"TChartPen", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        ScriptSeries& s = *self<ScriptSeries::Pointer>(i).owner;
        return subObject(engine, s.shared_from_this(), &s.frame, u"TCHARTPEN");
    });

    ClassInfo& marks = engine.addClass(u"TSeriesMarks", u"TObject");
    boolProperty<ScriptSeries::Marks>(marks, u"Visible", [](auto& m) -> bool& { return m.owner->model.marksVisible; });

    // Not a descendant of the form components' TComponent: their members
    // would read a chart object as a control.
    ClassInfo& series = engine.addClass(u"TChartSeries", u"TObject");
    // Free releases only the handle; a series in a chart stays alive and drawn.
    series.destroy = releaseOnly;
    // The default colour 536870912 is kClTeeColor, which reads back as no colour chosen.
    series.addMethod(u"function AddXY(const AXValue: Double; const AYValue: Double; const ALabel: string=''; const AColor: TColor=536870912): Integer",
                     pointAdder({&chart::ChartPoint::x, &chart::ChartPoint::y}, true));
    for (const char16_t* decl : {u"function AddY(const AYValue: Double; const ALabel: string=''; const AColor: TColor=536870912): Integer",
                                 u"function AddX(const AXValue: Double; const ALabel: string=''; const AColor: TColor=536870912): Integer",
                                 u"function Add(const AValue: Double; const ALabel: string=''; const AColor: TColor=536870912): Integer"})
        series.addMethod(decl, [](CallContext& c) {
            // AddY, AddX and Add share one handler: the single number goes to addValue whatever
            // the method's name.
            return Value::integer(self<ScriptSeries>(c.instance).model.addValue(real(c, 0), text(c, 1), colour(c.args[2])));
        });
    series.addMethod(u"function AddNull(const Value: Double): Integer", [](CallContext& c) {
        chart::Series& s = self<ScriptSeries>(c.instance).model;
        // An empty label and no colour, then the point at the index addValue returned is marked
        // null.
        const int index = s.addValue(real(c, 0), QString(), QColor());
        s.points[index].null = true;
        return Value::integer(index);
    });
    series.addMethod(u"function AddNullXY(const X: Double; const Y: Double; const ALabel: string=''): Integer",
                     pointAdder({&chart::ChartPoint::x, &chart::ChartPoint::y}, false, true));
    series.addMethod(u"procedure Clear", [](CallContext& c) {
        self<ScriptSeries>(c.instance).model.clear();
        return Value();
    });
    series.addMethod(u"procedure Delete(ValueIndex: Integer)", [](CallContext& c) {
        auto& points = self<ScriptSeries>(c.instance).model.points;
        const qint64 index = functions::integer(c, 0);
        // With three points Delete(3) raises "List index out of bounds (3)"; valid indexes run 0
        // to Count - 1 and later points move down one place.
        if (index < 0 || index >= static_cast<qint64>(points.size()))
            throw pascal::ScriptError(("List index out of bounds (" + std::to_string(index) + ")").c_str(), "EListError");
        points.erase(points.begin() + index);
        return Value();
    });
    series.addMethod(u"function Count: Integer", [](CallContext& c) {
        return Value::integer(static_cast<int64_t>(self<ScriptSeries>(c.instance).model.points.size()));
    });
    textProperty<ScriptSeries>(series, u"Title", [](auto& s) -> QString& { return s.model.title; });
    // SeriesColor and Color are the same field, as are Visible and Active below.
    colourProperty<ScriptSeries>(series, u"SeriesColor", [](auto& s) -> QColor& { return s.model.color; });
    colourProperty<ScriptSeries>(series, u"Color", [](auto& s) -> QColor& { return s.model.color; });
    boolProperty<ScriptSeries>(series, u"Visible", [](auto& s) -> bool& { return s.model.visible; });
    boolProperty<ScriptSeries>(series, u"Active", [](auto& s) -> bool& { return s.model.visible; });
    // The bindings are captured by name = name: clang 14 cannot capture a structured binding itself.
    for (auto [name, member, cls] : {std::tuple{u"XValues", &ScriptSeries::xValues, u"TCHARTVALUELIST"},
                                     std::tuple{u"YValues", &ScriptSeries::yValues, u"TCHARTVALUELIST"}})
        series.addProperty(name, u"TChartValueList", [&engine, member = member, cls = cls](void* i, const ClassInfo*, const std::u16string&) {
            ScriptSeries& s = self<ScriptSeries>(i);
            // X and Y lists are separate structs with their own addresses, so each gets and keeps
            // its own handle.
            return subObject(engine, s.shared_from_this(), &(s.*member), cls);
        });
    series.addProperty(u"Marks", u"TSeriesMarks", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        ScriptSeries& s = self<ScriptSeries>(i);
        return subObject(engine, s.shared_from_this(), &s.marks, u"TSERIESMARKS");
    });
    series.addProperty(u"Pointer", u"TSeriesPointer", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        ScriptSeries& s = self<ScriptSeries>(i);
        return subObject(engine, s.shared_from_this(), &s.pointer, u"TSERIESPOINTER");
    });
    // Plain integers stored on the series and read back as set; they start at 0 and 1.
    for (auto [name, member] : {std::pair{u"VertAxis", &ScriptSeries::vertAxis}, std::pair{u"HorizAxis", &ScriptSeries::horizAxis}})
        series.addProperty(
            name, name == std::u16string(u"VertAxis") ? u"TVertAxis" : u"THorizAxis",
            [member = member](void* i, const ClassInfo*, const std::u16string&) { return Value::integer(self<ScriptSeries>(i).*member); },
            [member = member](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
                self<ScriptSeries>(i).*member = static_cast<int>(pascal::toInt(v));
            });
    series.addProperty(
        u"ParentChart", u"TChart",
        [&engine](void* i, const ClassInfo*, const std::u16string&) {
            std::shared_ptr<ScriptChart> parent = self<ScriptSeries>(i).parent.lock();
            // With no chart, or its chart gone, ParentChart reads as nil (object 0).
            return parent ? subObject(engine, parent, parent.get(), u"TCHART") : Value::object(0);
        },
        [&engine](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            ScriptSeries& s = self<ScriptSeries>(i);
            // Any non-object value, nil or freed handle detaches the series from its chart.
            const uint32_t handle = v.type == pascal::VT::Object ? static_cast<uint32_t>(v.i) : 0;
            const ClassInfo* cls = engine.handles().classOf(handle);
            if (!handle || !engine.handles().instance(handle)) {
                if (auto parent = s.parent.lock())
                    parent->remove(&s);
                s.parent.reset();
                return;
            }
            // Checked only after the nil case, so assigning nil never raises.
            if (!cls || !cls->inheritsFrom(u"TCHART"))
                throw pascal::ScriptError("Invalid class typecast", "EInvalidCast");
            // add moves the series out of any other chart, so assigning ParentChart changes
            // charts.
            static_cast<ScriptChart*>(engine.handles().instance(handle))->add(s.shared_from_this());
        });

    // Registered only as an ancestor for the line, area and point series below.
    engine.addClass(u"TCustomSeries", u"TChartSeries");
    const struct {
        const char16_t* name;
        const char16_t* ancestor;
        chart::SeriesKind kind;
    } kinds[] = {
        {u"TLineSeries", u"TCustomSeries", chart::SeriesKind::Line},
        {u"TFastLineSeries", u"TChartSeries", chart::SeriesKind::Line},
        {u"TBarSeries", u"TChartSeries", chart::SeriesKind::Bar},
        {u"THorizBarSeries", u"TChartSeries", chart::SeriesKind::HorizBar},
        {u"TAreaSeries", u"TCustomSeries", chart::SeriesKind::Area},
        {u"TPieSeries", u"TChartSeries", chart::SeriesKind::Pie},
        {u"TPointSeries", u"TCustomSeries", chart::SeriesKind::Point},
        {u"TBubbleSeries", u"TPointSeries", chart::SeriesKind::Bubble},
        {u"TArrowSeries", u"TPointSeries", chart::SeriesKind::Arrow},
        {u"TGanttSeries", u"TPointSeries", chart::SeriesKind::Gantt},
        {u"THorizLineSeries", u"TLineSeries", chart::SeriesKind::HorizLine},
        {u"THorizAreaSeries", u"TAreaSeries", chart::SeriesKind::HorizArea},
        {u"TChartShape", u"TChartSeries", chart::SeriesKind::Shape},
    };
    // Lets the kind-specific methods below find their class; TLineSeries and TFastLineSeries share
    // the Line kind, so the later entry, TFastLineSeries, keeps that slot.
    std::map<chart::SeriesKind, ClassInfo*> byKind;
    for (const auto& k : kinds) {
        ClassInfo& cls = engine.addClass(k.name, k.ancestor);
        byKind[k.kind] = &cls;
        const chart::SeriesKind kind = k.kind;
        // AOwner is ignored: the new series is owned by its handle only, and belongs to no chart
        // until added.
        cls.addConstructor(u"constructor Create(AOwner:TComponent)", [kind](CallContext& c) {
            auto s = std::make_shared<ScriptSeries>();
            s->model.kind = kind;
            s->cls = c.cls;
            return Value::object(c.engine.handles().add(s.get(), c.cls, std::shared_ptr<void>(s, s.get())));
        });
    }
    using P = chart::ChartPoint;
    // AddBubble exists only on TBubbleSeries, and AddArrow below only on TArrowSeries.
    byKind[chart::SeriesKind::Bubble]->addMethod(
        u"function AddBubble(const AX, AY, ARadius: Double; const AXLabel: string=''; const AColor: TColor=536870912): Integer",
        pointAdder({&P::x, &P::y, &P::radius}, true));
    byKind[chart::SeriesKind::Arrow]->addMethod(
        u"function AddArrow(const X0, Y0, X1, Y1: Double; const ALabel: string=''; const AColor: TColor=536870912): Integer",
        pointAdder({&P::x, &P::y, &P::x2, &P::y2}, true));
    // A shape's box is its one point; setting a corner makes the point when there is none.
    ClassInfo& shape = *byKind[chart::SeriesKind::Shape];
    for (auto [name, field] : {std::pair{u"X0", &P::x}, std::pair{u"Y0", &P::y}, std::pair{u"X1", &P::x2}, std::pair{u"Y1", &P::y2}})
        shape.addProperty(
            name, u"Double",
            [field = field](void* i, const ClassInfo*, const std::u16string&) {
                const auto& points = self<ScriptSeries>(i).model.points;
                // With no point yet every corner reads 0.
                return Value::real(points.empty() ? 0 : points.front().*field);
            },
            [field = field](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
                auto& points = self<ScriptSeries>(i).model.points;
                if (points.empty())
                    points.emplace_back();
                points.front().*field = pascal::toFloat(v);
            });
    shape.addProperty(
        u"Style", u"Integer",
        [](void* i, const ClassInfo*, const std::u16string&) { return Value::integer(int(self<ScriptSeries>(i).model.shapeStyle)); },
        [](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            // 1 chooses a circle; any other number a rectangle.
            self<ScriptSeries>(i).model.shapeStyle = pascal::toInt(v) == 1 ? chart::ShapeStyle::Circle : chart::ShapeStyle::Rectangle;
        });
    // The start and end of a bar go in x and x2, its row in y; no colour argument is read.
    byKind[chart::SeriesKind::Gantt]->addMethod(
        u"function AddGantt(const AStart: Double; const AEnd: Double; const AY: Double; const AXLabel: string=''): Integer",
        pointAdder({&P::x, &P::x2, &P::y}, false));
}

void preview(ScriptChart& chart)
{
    // The parent is the active window, which may be null; the last argument is true when running
    // headless or on the offscreen platform.
    chart::showPreview(chart.current(), QApplication::activeWindow(), vcl::isHeadless() || QGuiApplication::platformName() == u"offscreen");
}

void registerChart(pascal::Engine& engine)
{
    ClassInfo& title = engine.addClass(u"TChartTitle", u"TObject");
    boolProperty<ScriptChart::Title>(title, u"Visible", [](auto& t) -> bool& { return t.owner->model.titleVisible; });
    title.addProperty(
        u"Caption", u"string",
        [](void* i, const ClassInfo*, const std::u16string&) {
            // Reads the joined, trimmed lines; writing replaces the whole list through SetText, so
            // a caption with line breaks becomes several lines.
            return Value::str(self<ScriptChart::Title>(i).owner->caption().toStdU16String());
        },
        [](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
            self<ScriptChart::Title>(i).owner->titleText.SetText(pascal::toStr(v));
        });
    title.addProperty(u"Text", u"TStrings", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        ScriptChart& c = *self<ScriptChart::Title>(i).owner;
        // Keyed by the address as rtl::TObject*, so repeated reads find the same handle for the
        // list.
        return subObject(engine, c.shared_from_this(), static_cast<rtl::TObject*>(&c.titleText), u"TSTRINGLIST");
    });
    ClassInfo& legend = engine.addClass(u"TChartLegend", u"TObject");
    boolProperty<ScriptChart::Legend>(legend, u"Visible", [](auto& l) -> bool& { return l.owner->model.legendVisible; });

    // Not a TList: the list's members would read the axes as a list.
    ClassInfo& axes = engine.addClass(u"TChartAxes", u"TObject");
    ClassInfo& cls = engine.addClass(u"TChart", u"TCustomTeePanel");
    const char16_t* const sideNames[] = {u"Bottom", u"Left", u"Top", u"Right"};
    // Axes.Left and LeftAxis give the same address, so both yield one shared handle per side.
    for (int side = 0; side < 4; ++side) {
        auto axisOf = [&engine, side](ScriptChart& c) {
            return subObject(engine, c.shared_from_this(), &c.sides[side], u"TCHARTAXIS");
        };
        axes.addProperty(sideNames[side], u"TChartAxis", [axisOf](void* i, const ClassInfo*, const std::u16string&) {
            return axisOf(*self<ScriptChart::Axes>(i).owner);
        });
        cls.addProperty(std::u16string(sideNames[side]) + u"Axis", u"TChartAxis",
                        [axisOf](void* i, const ClassInfo*, const std::u16string&) { return axisOf(self<ScriptChart>(i)); });
    }

    // AOwner is ignored; the handle is the chart's only owner until a sub-object handle or a
    // series also holds it.
    cls.addConstructor(u"constructor Create(AOwner:TComponent)", [](CallContext& c) {
        auto chart = std::make_shared<ScriptChart>();
        return Value::object(c.engine.handles().add(chart.get(), c.cls, std::shared_ptr<void>(chart, chart.get())));
    });
    cls.addMethod(u"function AddSeries(const ASeries: TChartSeries): TChartSeries", [](CallContext& c) {
        ScriptSeries& s = seriesArgument(c, 0);
        self<ScriptChart>(c.instance).add(s.shared_from_this());
        // Returns the argument itself, so the same handle comes back to the script.
        return c.args[0];
    });
    cls.addMethod(u"procedure RemoveSeries(const ASeries: TChartSeries)", [](CallContext& c) {
        ScriptSeries& s = seriesArgument(c, 0);
        self<ScriptChart>(c.instance).remove(&s);
        // Clears the link so ParentChart reads nil afterwards.
        s.parent.reset();
        return Value();
    });
    cls.addMethod(u"function SeriesCount: Integer", [](CallContext& c) {
        return Value::integer(static_cast<int64_t>(self<ScriptChart>(c.instance).series.size()));
    });
    cls.addIndexProperty(u"Series", {u"Integer"}, u"TChartSeries", [](CallContext& c) {
        auto& list = self<ScriptChart>(c.instance).series;
        const qint64 index = functions::integer(c, 0);
        if (index < 0 || index >= static_cast<qint64>(list.size()))
            throw pascal::ScriptError(("List index out of bounds (" + std::to_string(index) + ")").c_str(), "EListError");
        // Reuses the series' handle when the script has one, otherwise makes one with the class it
        // was created as.
        return seriesValue(c.engine, *list[index]);
    });
    // All four methods go through save with the given name, so none chooses a format by its own
    // name.
    for (const char16_t* decl : {u"procedure SaveToBitmapFile(const FileName: string)",
                                 u"procedure SaveToMetaFile(const FileName: string)",
                                 u"procedure SaveToMetaFileEnh(const FileName: string)",
                                 u"procedure SaveToPDFFile(const FileName: string)"})
        cls.addMethod(decl, [](CallContext& c) {
            save(self<ScriptChart>(c.instance), text(c, 0));
            return Value();
        });
    cls.addMethod(u"procedure CopyToClipboardBitmap", [](CallContext& c) {
        ScriptChart& chart = self<ScriptChart>(c.instance);
        // Rendered at the model's Width and Height, not at any on-screen size.
        QApplication::clipboard()->setImage(chart::renderImage(chart.current(), {chart.model.width, chart.model.height}));
        return Value();
    });
    cls.addMethod(u"procedure CopyToClipboardMetafile(Enhanced: Boolean)", [](CallContext& c) {
        ScriptChart& chart = self<ScriptChart>(c.instance);
        // Copies the same image as CopyToClipboardBitmap; Enhanced is not read.
        QApplication::clipboard()->setImage(chart::renderImage(chart.current(), {chart.model.width, chart.model.height}));
        return Value();
    });
    cls.addMethod(u"procedure Print", [](CallContext& c) {
        // A false result from printChart becomes an EPrinter error.
        if (!chart::printChart(self<ScriptChart>(c.instance).current()))
            throw pascal::ScriptError("The chart could not be printed", "EPrinter");
        return Value();
    });
    cls.addMethod(u"procedure Preview", [](CallContext& c) {
        preview(self<ScriptChart>(c.instance));
        return Value();
    });
    cls.addProperty(u"Axes", u"TChartAxes", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        ScriptChart& c = self<ScriptChart>(i);
        return subObject(engine, c.shared_from_this(), &c.axes, u"TCHARTAXES");
    });
    cls.addProperty(u"Title", u"TChartTitle", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        ScriptChart& c = self<ScriptChart>(i);
        return subObject(engine, c.shared_from_this(), &c.title, u"TCHARTTITLE");
    });
    cls.addProperty(u"Legend", u"TChartLegend", [&engine](void* i, const ClassInfo*, const std::u16string&) {
        ScriptChart& c = self<ScriptChart>(i);
        return subObject(engine, c.shared_from_this(), &c.legend, u"TCHARTLEGEND");
    });
    colourProperty<ScriptChart>(cls, u"Color", [](auto& c) -> QColor& { return c.model.background; });
    for (auto [name, member] : {std::pair{u"Width", &chart::Chart::width}, std::pair{u"Height", &chart::Chart::height}})
        cls.addProperty(
            name, u"Integer",
            [member = member](void* i, const ClassInfo*, const std::u16string&) { return Value::integer(self<ScriptChart>(i).model.*member); },
            [member = member](void* i, const ClassInfo*, const std::u16string&, const Value& v) {
                const int64_t size = pascal::toInt(v);
                // Width and Height accept 1 to 10000: 0 or 10001 raises and leaves the old size in
                // place.
                if (size < 1 || size > 10000)
                    throw pascal::ScriptError("Chart size must be between 1 and 10000 pixels", "EInvalidOperation");
                self<ScriptChart>(i).model.*member = static_cast<int>(size);
            });
}

} // namespace

void registerChartClasses(pascal::Engine& engine)
{
    // TChart's ancestor, registered first; its empty destroy makes Free release only the handle.
    engine.addClass(u"TCustomTeePanel", u"TObject").destroy = releaseOnly;
    registerAxisClasses(engine);
    registerSeriesClasses(engine);
    registerChart(engine);
}

pascal::Value chartPreview(pascal::CallContext& c)
{
    // The chart is taken from argument 1, not argument 0.
    preview(chartArgument(c, 1));
    return Value();
}

} // namespace zentra
