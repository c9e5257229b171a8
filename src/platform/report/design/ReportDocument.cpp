/*
 * Holds the report being edited and routes every change through edit(), which hands a deep copy of
 * the report to a lambda and, when the lambda accepts, pushes a Snapshot of the report before and
 * after onto the undo stack. Pushing runs the Snapshot's redo, which installs the copy through
 * restore() and emits changed(); undo puts the old report back the same way. Bands are kept
 * stacked by restack(), so their tops always follow their designer order. Names are made unique
 * across pages, bands and objects of the whole report, case-insensitively.
 */
#include "platform/report/design/ReportDocument.h"
#include "platform/report/ReportNames.h"
#include "platform/report/ReportReader.h"
#include "platform/report/ReportWriter.h"

#include <QUndoCommand>
#include <algorithm>
#include <cmath>

namespace report::design {

namespace {

// Room above each band in the designer for its title strip; bands are
// stacked with it so that their positions keep their order.
constexpr double kBandGap = 20;
// Height given to every newly inserted band before any resize.
constexpr double kDefaultBandHeight = 24;

// The name stem of a class: "TfrxMasterData" -> "MasterData", "TfrxMemoView" -> "Memo".
QString stemOf(QString className)
{
    if (className.startsWith(QLatin1String("Tfrx")))
        className.remove(0, 4);
    if (className.endsWith(QLatin1String("View")))
        className.chop(4);
    return className;
}

// Writes the designer order into the band positions.
void restack(Page& page)
{
    // stable_sort keeps bands with equal tops in vector order, which insertBand and moveBand rely
    // on. With heights 24 and 30 the tops become 20 and 64, and a third band starts at 114.
    std::stable_sort(page.bands.begin(), page.bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
    double top = kBandGap;
    for (Band& band : page.bands) {
        band.top = top;
        top += band.height + kBandGap;
    }
}

// A page, band and object share one name space: a match on any of the three, on any page, makes
// the name taken.
bool anyObjectNamed(const Report& report, const QString& name)
{
    for (const Page& page : report.pages) {
        if (page.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        for (const Band& band : page.bands) {
            if (band.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
            for (const ObjectPtr& o : band.objects)
                if (o->name.compare(name, Qt::CaseInsensitive) == 0)
                    return true;
        }
    }
    return false;
}

} // namespace

// One page named Page1; all its other properties keep the defaults of Page.
Report newReport()
{
    Report report;
    Page page;
    page.name = QStringLiteral("Page1");
    report.pages.push_back(std::move(page));
    return report;
}

// Copying the Report copies pages and bands by value but leaves each ObjectPtr pointing at the
// same object, so each one is replaced by a fresh copy; without this an edit on a working copy
// would also change the report held by an undo snapshot.
Report cloneReport(const Report& report)
{
    Report copy = report;
    for (Page& page : copy.pages)
        for (Band& band : page.bands)
            for (ObjectPtr& o : band.objects)
                o = std::make_shared<ReportObject>(*o);
    return copy;
}

ReportObject newObject(ObjectKind kind)
{
    ReportObject o;
    o.kind = kind;
    o.className = classOfObjectKind(kind);
    // Pictures, lines and shapes carry no text; the reader reads them so.
    if (kind == ObjectKind::Picture || kind == ObjectKind::Line || kind == ObjectKind::Shape)
        o.wordWrap = false;
    // A line object gets the top edge of its frame switched on; no other frame edge is set here.
    if (kind == ObjectKind::Line)
        o.frame.top = true;
    return o;
}

// Searches every band of the page; the returned pointer is the slot in that band's vector and
// stays valid only until that vector changes. `holder` is written only when a match is found.
ObjectPtr* objectSlot(Page& page, const QString& name, Band** holder)
{
    for (Band& band : page.bands)
        for (ObjectPtr& o : band.objects)
            if (o->name.compare(name, Qt::CaseInsensitive) == 0) {
                if (holder)
                    *holder = &band;
                return &o;
            }
    return nullptr;
}

// Pointers into page.bands, sorted by top; bands with equal tops keep their vector order.
std::vector<const Band*> bandsInOrder(const Page& page)
{
    std::vector<const Band*> bands;
    for (const Band& band : page.bands)
        bands.push_back(&band);
    std::stable_sort(bands.begin(), bands.end(), [](const Band* a, const Band* b) { return a->top < b->top; });
    return bands;
}

// One change: the report before and after it.
class ReportDocument::Snapshot : public QUndoCommand {
public:
    // Both reports are stored whole, so undo and redo simply restore one of them.
    Snapshot(ReportDocument* document, const QString& text, Report before, Report after, QString mergeKey)
        : QUndoCommand(text), document_(document), before_(std::move(before)), after_(std::move(after)),
          mergeKey_(std::move(mergeKey))
    {
    }
    void undo() override { document_->restore(before_); }
    void redo() override { document_->restore(after_); }
    // QUndoStack only merges commands of equal id, and -1 means never; every keyed Snapshot shares
    // id 1, so mergeWith must still compare the keys.
    int id() const override { return mergeKey_.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const Snapshot*>(other);
        if (next->mergeKey_ != mergeKey_)
            return false;
        // This command keeps its own before_ and takes the newer after_, so one undo reverts the
        // whole run of nudges.
        after_ = cloneReport(next->after_);
        return true;
    }

private:
    ReportDocument* document_;
    Report before_, after_;
    QString mergeKey_;
};

ReportDocument::ReportDocument(Report report, QObject* parent) : QObject(parent), report_(std::move(report))
{
    // A report with no pages gets the one page of newReport(), so page() always has a page at
    // index 0.
    if (report_.pages.empty())
        report_.pages = newReport().pages;
}

void ReportDocument::reset(Report report)
{
    // The undo stack is cleared, which also makes it clean, so isModified() is false right after a
    // reset.
    report_ = std::move(report);
    if (report_.pages.empty())
        report_.pages = newReport().pages;
    page_ = 0;
    undo_.clear();
    emit changed();
}

void ReportDocument::setPageIndex(int index)
{
    // Out of range indexes are pulled in: 5 on a three-page report gives 2, and -1 gives 0.
    page_ = std::clamp(index, 0, int(report_.pages.size()) - 1);
    emit changed();
}

// Rounds to the nearest multiple of the grid, halves away from zero: with step 4, 9.9 gives 8 and
// 10 gives 12.
double ReportDocument::snap(double value) const { return snap_ ? std::round(value / grid_) * grid_ : value; }

// The band, object and bandOf lookups search only the current page and return the first
// case-insensitive match.
const Band* ReportDocument::band(const QString& name) const
{
    for (const Band& b : page().bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

const ReportObject* ReportDocument::object(const QString& name) const
{
    for (const Band& b : page().bands)
        for (const ObjectPtr& o : b.objects)
            if (o->name.compare(name, Qt::CaseInsensitive) == 0)
                return o.get();
    return nullptr;
}

QString ReportDocument::bandOf(const QString& objectName) const
{
    for (const Band& b : page().bands)
        for (const ObjectPtr& o : b.objects)
            if (o->name.compare(objectName, Qt::CaseInsensitive) == 0)
                return b.name;
    return {};
}

// The lambda works on a fresh clone; when it returns false the clone is dropped, nothing is pushed
// and changed() is not emitted.
bool ReportDocument::edit(const QString& text, const std::function<bool(Report&)>& change, const QString& mergeKey)
{
    Report after = cloneReport(report_);
    if (!change(after))
        return false;
    // The before state is a second clone, because push runs redo and restore replaces report_.
    undo_.push(new Snapshot(this, text, cloneReport(report_), std::move(after), mergeKey));
    return true;
}

void ReportDocument::restore(const Report& report)
{
    report_ = cloneReport(report);
    // Undo or redo can remove pages (for example a subreport's page), so the current page index is
    // clamped again.
    page_ = std::clamp(page_, 0, int(report_.pages.size()) - 1);
    emit changed();
}

// Checks the `report` passed in, normally the working copy, so names handed out earlier in the
// same edit count as taken; "Memo" yields Memo1, then Memo2.
QString ReportDocument::freeName(const QString& prefix, const Report& report) const
{
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!anyObjectNamed(report, name))
            return name;
    }
}

QString ReportDocument::insertBand(BandKind kind, int position)
{
    QString name;
    edit(tr("Insert band"), [&](Report& r) {
        Page& page = r.pages[size_t(page_)];
        // Restacking first makes the vector order equal the designer order, so `position` indexes
        // that order.
        restack(page);
        Band band;
        band.kind = kind;
        band.className = classOfBandKind(kind);
        band.name = name = freeName(stemOf(band.className), r);
        band.height = kDefaultBandHeight;
        // A data band prints the report's dataset when it has exactly one.
        if (band.isData() && r.dataSets.size() == 1)
            band.dataSet = r.dataSets.first().userName;
        // A negative or too large position appends the band at the end.
        const int at = position < 0 || position > int(page.bands.size()) ? int(page.bands.size()) : position;
        page.bands.insert(page.bands.begin() + at, std::move(band));
        // Tops 0, 1, 2... force the final restack to keep the vector order with the new band at
        // `at`.
        for (size_t i = 0; i < page.bands.size(); ++i)
            page.bands[i].top = double(i);
        restack(page);
        return true;
    });
    // The lambda never refuses, so the returned name is always set.
    return name;
}

bool ReportDocument::deleteBand(const QString& name)
{
    return edit(tr("Delete band"), [&](Report& r) {
        Page& page = r.pages[size_t(page_)];
        const auto it = std::find_if(page.bands.begin(), page.bands.end(),
                                     [&](const Band& b) { return b.name.compare(name, Qt::CaseInsensitive) == 0; });
        if (it == page.bands.end())
            return false;
        page.bands.erase(it);
        restack(page);
        return true;
    });
}

bool ReportDocument::moveBand(const QString& name, int position)
{
    return edit(tr("Move band"), [&](Report& r) {
        Page& page = r.pages[size_t(page_)];
        restack(page);
        const auto it = std::find_if(page.bands.begin(), page.bands.end(),
                                     [&](const Band& b) { return b.name.compare(name, Qt::CaseInsensitive) == 0; });
        // Unlike insertBand, a position outside 0 to size-1 refuses the move. With bands A, B, C,
        // moving C to 0 gives C, A, B.
        if (it == page.bands.end() || position < 0 || position >= int(page.bands.size()))
            return false;
        Band band = std::move(*it);
        page.bands.erase(it);
        page.bands.insert(page.bands.begin() + position, std::move(band));
        for (size_t i = 0; i < page.bands.size(); ++i)
            page.bands[i].top = double(i);
        restack(page);
        return true;
    });
}

bool ReportDocument::resizeBand(const QString& name, double height)
{
    return edit(tr("Resize band"), [&](Report& r) {
        Band* band = r.pages[size_t(page_)].findBand(name);
        // A height of zero is accepted; the restack after it shifts the bands below.
        if (!band || height < 0)
            return false;
        band->height = snap(height);
        restack(r.pages[size_t(page_)]);
        return true;
    });
}

bool ReportDocument::setBandDataSet(const QString& name, const QString& dataSet)
{
    return edit(tr("Set dataset"), [&](Report& r) {
        Band* band = r.pages[size_t(page_)].findBand(name);
        if (!band || !band->isData())
            return false;
        band->dataSet = dataSet;
        return true;
    });
}

bool ReportDocument::setGroupCondition(const QString& name, const QString& condition)
{
    return edit(tr("Set group condition"), [&](Report& r) {
        Band* band = r.pages[size_t(page_)].findBand(name);
        if (!band || band->kind != BandKind::GroupHeader)
            return false;
        band->condition = condition;
        return true;
    });
}

bool ReportDocument::setBand(const Band& changed)
{
    return edit(tr("Change band"), [&](Report& r) {
        Page& page = r.pages[size_t(page_)];
        Band* band = page.findBand(changed.name);
        if (!band)
            return false;
        // The band's objects survive and those in `changed` are ignored; since the band is found
        // by name, this cannot rename a band. A changed top can reorder the bands at the restack.
        std::vector<ObjectPtr> objects = std::move(band->objects);
        *band = changed;
        band->objects = std::move(objects);
        restack(page);
        return true;
    });
}

QString ReportDocument::insertObject(const QString& bandName, ObjectKind kind, const QRectF& rect, const QString& text)
{
    QString name;
    edit(tr("Insert object"), [&](Report& r) {
        Band* band = r.pages[size_t(page_)].findBand(bandName);
        // A missing band refuses the edit, leaving the returned name empty.
        if (!band)
            return false;
        auto o = std::make_shared<ReportObject>(newObject(kind));
        o->name = name = freeName(stemOf(o->className), r);
        o->left = std::max(0.0, snap(rect.left()));
        o->top = std::max(0.0, snap(rect.top()));
        o->width = snap(rect.width());
        // With step 4, a rect of (5, 3, 30, 2) gives left 4, top 4, width 32 and height 4; a line
        // always gets height 0. The width is snapped but not clamped.
        o->height = kind == ObjectKind::Line ? 0 : std::max(grid_, snap(rect.height()));
        o->text = text;
        if (kind == ObjectKind::Subreport) {
            // A subreport prints a page of its own, added with it.
            Page page;
            // The new page takes the first free PageN, for example Page2 when Page1 exists, and is
            // appended after all pages.
            page.name = o->subreportPage = freeName(QStringLiteral("Page"), r);
            r.pages.push_back(std::move(page));
        }
        band->objects.push_back(std::move(o));
        return true;
    });
    return name;
}

bool ReportDocument::deleteObjects(const QStringList& names)
{
    return edit(tr("Delete"), [&](Report& r) {
        bool any = false;
        for (Band& band : r.pages[size_t(page_)].bands)
            any |= std::erase_if(band.objects, [&](const ObjectPtr& o) { return names.contains(o->name, Qt::CaseInsensitive); }) > 0;
        return any;
    });
}

bool ReportDocument::moveObjects(const QStringList& names, double dx, double dy, bool nudge)
{
    const ReportObject* first = names.isEmpty() ? nullptr : object(names.first());
    if (!first)
        return false;
    // The first object lands on the grid; the others keep their distance to it.
    const double sx = std::max(0.0, snap(first->left + dx)) - first->left;
    const double sy = std::max(0.0, snap(first->top + dy)) - first->top;
    // A step that snaps to no movement pushes no command.
    if (sx == 0 && sy == 0)
        return false;
    return edit(tr("Move"), [&](Report& r) {
        for (const QString& name : names)
            if (ObjectPtr* o = objectSlot(r.pages[size_t(page_)], name)) {
                (*o)->left = std::max(0.0, (*o)->left + sx);
                (*o)->top = std::max(0.0, (*o)->top + sy);
            }
        return true;
    }, nudge ? QStringLiteral("move:") + names.join(QLatin1Char(',')) : QString());
}

bool ReportDocument::setGeometry(const QString& name, const QRectF& rect, bool nudge)
{
    return edit(tr("Resize"), [&](Report& r) {
        ObjectPtr* slot = objectSlot(r.pages[size_t(page_)], name);
        if (!slot)
            return false;
        ReportObject& o = **slot;
        // The left, top, right and bottom edges are snapped on their own and the size is taken
        // between them, at least one grid step.
        const double left = std::max(0.0, snap(rect.left())), top = std::max(0.0, snap(rect.top()));
        // Lines may be flat in one direction; everything else keeps one grid step.
        const double least = o.kind == ObjectKind::Line ? 0 : grid_;
        o.width = std::max(least, snap(rect.right()) - left);
        o.height = std::max(least, snap(rect.bottom()) - top);
        o.left = left;
        o.top = top;
        return true;
    }, nudge ? QStringLiteral("size:") + name : QString());
}

bool ReportDocument::moveToBand(const QString& name, const QString& bandName, QPointF topLeft)
{
    return edit(tr("Move"), [&](Report& r) {
        Page& page = r.pages[size_t(page_)];
        Band* from = nullptr;
        ObjectPtr* slot = objectSlot(page, name, &from);
        Band* to = page.findBand(bandName);
        if (!slot || !to)
            return false;
        ObjectPtr o = *slot;
        // Removal is by pointer identity; when source and target are the same band, the object
        // ends up last in it.
        std::erase(from->objects, o);
        o->left = std::max(0.0, snap(topLeft.x()));
        o->top = std::max(0.0, snap(topLeft.y()));
        to->objects.push_back(std::move(o));
        return true;
    });
}

bool ReportDocument::align(const QStringList& names, Alignment how)
{
    if (names.size() < 2)
        return false;
    return edit(tr("Align"), [&](Report& r) {
        Page& page = r.pages[size_t(page_)];
        ObjectPtr* anchorSlot = objectSlot(page, names.first());
        if (!anchorSlot)
            return false;
        // The anchor is copied, so its values stay fixed even if its name also appears later in
        // the list.
        const ReportObject anchor = **anchorSlot;
        for (const QString& name : names.mid(1)) {
            ObjectPtr* slot = objectSlot(page, name);
            if (!slot)
                continue;
            ReportObject& o = **slot;
            switch (how) {
            case Alignment::Left: o.left = anchor.left; break;
            // Anchor left 10 and width 50 with an object 20 wide gives left 40.
            case Alignment::Right: o.left = anchor.left + anchor.width - o.width; break;
            case Alignment::Top: o.top = anchor.top; break;
            case Alignment::Bottom: o.top = anchor.top + anchor.height - o.height; break;
            case Alignment::HorizontalCenter: o.left = anchor.left + (anchor.width - o.width) / 2; break;
            case Alignment::VerticalCenter: o.top = anchor.top + (anchor.height - o.height) / 2; break;
            case Alignment::SameWidth: o.width = anchor.width; break;
            case Alignment::SameHeight: o.height = anchor.height; break;
            }
            o.left = std::max(0.0, o.left);
            o.top = std::max(0.0, o.top);
        }
        // The edit is pushed even when no other object was found or nothing changed.
        return true;
    });
}

bool ReportDocument::setObject(const ReportObject& changed)
{
    return edit(tr("Change %1").arg(changed.name), [&](Report& r) {
        ObjectPtr* slot = objectSlot(r.pages[size_t(page_)], changed.name);
        // An unchanged copy refuses the edit, so no empty undo step is pushed.
        if (!slot || **slot == changed)
            return false;
        **slot = changed;
        return true;
    });
}

QByteArray ReportDocument::copy(const QStringList& names) const
{
    // The clipboard report has one page with a single band named Clipboard, kind MasterData,
    // holding copies of the found objects.
    Report clip = newReport();
    Band band;
    band.kind = BandKind::MasterData;
    band.name = QStringLiteral("Clipboard");
    for (const QString& name : names)
        if (const ReportObject* o = object(name))
            band.objects.push_back(std::make_shared<ReportObject>(*o));
    // No object found gives an empty byte array.
    if (band.objects.empty())
        return {};
    clip.pages.front().bands.push_back(std::move(band));
    return writeReport(clip);
}

QStringList ReportDocument::paste(const QByteArray& data, const QString& bandName)
{
    const ReadResult read = readReport(data, QStringLiteral("clipboard"));
    if (!read.usable || read.report.pages.front().bands.empty())
        return {};
    QStringList names;
    edit(tr("Paste"), [&](Report& r) {
        Band* band = r.pages[size_t(page_)].findBand(bandName);
        if (!band)
            return false;
        // Only the objects of the first band on the first page are taken.
        for (const ObjectPtr& source : read.report.pages.front().bands.front().objects) {
            auto o = std::make_shared<ReportObject>(*source);
            // The check includes objects pasted earlier in this loop, and a matching object is
            // shifted by one grid step only once.
            const bool onTop = std::any_of(band->objects.begin(), band->objects.end(), [&](const ObjectPtr& x) {
                return x->left == o->left && x->top == o->top;
            });
            if (onTop) {
                o->left += grid_;
                o->top += grid_;
            }
            // A clipboard name is kept unless it is taken anywhere in the report; an empty class
            // name falls back to the class of the object's kind.
            if (anyObjectNamed(r, o->name))
                o->name = freeName(stemOf(o->className.isEmpty() ? classOfObjectKind(o->kind) : o->className), r);
            names << o->name;
            band->objects.push_back(std::move(o));
        }
        return !names.isEmpty();
    });
    return names;
}

bool ReportDocument::setPaper(double widthMm, double heightMm, Orientation orientation, int paperSize)
{
    // Sizes of zero or less are refused before any copy is made; the margins are not checked
    // against the new size.
    if (widthMm <= 0 || heightMm <= 0)
        return false;
    return edit(tr("Paper"), [&](Report& r) {
        Page& page = r.pages[size_t(page_)];
        page.paperWidth = widthMm;
        page.paperHeight = heightMm;
        page.orientation = orientation;
        page.paperSize = paperSize;
        return true;
    });
}

bool ReportDocument::setMargins(double left, double top, double right, double bottom)
{
    const Page& p = page();
    // Each pair of margins must leave some paper: on a page 210 wide, left 10 with right 200 is
    // refused.
    if (left < 0 || top < 0 || right < 0 || bottom < 0 || left + right >= p.paperWidth || top + bottom >= p.paperHeight)
        return false;
    return edit(tr("Margins"), [&](Report& r) {
        Page& page = r.pages[size_t(page_)];
        page.leftMargin = left;
        page.topMargin = top;
        page.rightMargin = right;
        page.bottomMargin = bottom;
        return true;
    });
}

void ReportDocument::attachDataSet(const QString& component, const QString& userName)
{
    // A user name already attached, in any case, is ignored even when the component differs.
    for (const DataSetRef& d : report_.dataSets)
        if (d.userName.compare(userName, Qt::CaseInsensitive) == 0)
            return;
    // The report is changed directly, so no undo step is added and the clean state of the stack is
    // unaffected.
    report_.dataSets.append({component, userName});
    emit changed();
}

bool ReportDocument::save(const QString& path, QString* error)
{
    if (!writeReportFile(report_, path, error))
        return false;
    // Marking the stack clean makes isModified() false until the next change; a failed write
    // leaves the stack as it was.
    undo_.setClean();
    return true;
}

} // namespace report::design
