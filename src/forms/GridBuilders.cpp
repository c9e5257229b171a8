// Builders of the query grid and the tree grid. Most of their attributes are
// plain settings; they are read in the form file's order through the
// classes' published properties.
#include "controls/GridControls.h"
#include "forms/ControlClasses.h"
#include "forms/LoadRules.h"
#include "forms/TAForm.h"

namespace zentra::forms {

using namespace zentra::controls;

namespace {

// How apply reads each attribute: Bool takes the fallback as its default, ExactTrue reads as true
// only for the exact true text, ScaledInt scales the integer by DPI, and Enum and Set decode
// through a table.
enum class Kind { Text, Bool, ExactTrue, Int, ScaledInt, Color, Enum, Set };

// One attribute, written to the published property of the same name. fallback serves Bool (nonzero
// means true), Int, ScaledInt and Color; table must be given for Enum and set for Set, since apply
// dereferences them.
struct Setting {
    const char* name;
    Kind kind;
    int fallback = 0;
    const EnumTable* table = nullptr;
    const SetType* set = nullptr;
};

// Settings are written in list order, and each one is written even when the attribute is absent,
// so its default then replaces whatever the constructor set.
void apply(vcl::TPersistent* target, const BuildContext& c, std::initializer_list<Setting> settings)
{
    const Attributes& a = c.attributes;
    for (const Setting& s : settings) {
        switch (s.kind) {
        case Kind::Text: setProperty(target, s.name, a.text(s.name)); break;
        case Kind::Bool: setProperty(target, s.name, a.boolean(s.name, s.fallback != 0)); break;
        case Kind::ExactTrue: setProperty(target, s.name, a.exactTrue(s.name)); break;
        case Kind::Int:
        // Colours are read as plain integers; their fallbacks are the VCL colour constants given
        // in the lists.
        case Kind::Color: setProperty(target, s.name, a.integer(s.name, s.fallback)); break;
        // For example, an absent HeaderSize reads as 18 and is then scaled to the load DPI.
        case Kind::ScaledInt: setProperty(target, s.name, scaledToDpi(a.integer(s.name, s.fallback), c.dotsPerInch)); break;
        case Kind::Enum: setProperty(target, s.name, a.enumeration(s.name, *s.table)); break;
        // The set is written to its property as an unsigned integer.
        case Kind::Set: setProperty(target, s.name, uint(a.set(s.name, *s.set))); break;
        }
    }
}

// An entry of the form Event=Handler binds the event to that host handler, and an entry without
// one names the event alone. Click goes to OnStringGridOnClick, whose follow-up in FormEventSink
// runs the incremental search.
const QStringList gridEvents = {
    "AfterSort=OnGridAfterSort", "Change=DoOnGridChange", "CellClick=OnGridCellClick", "CellDoubleClick=OnGridCellDoubleClick",
    "Click=OnStringGridOnClick", "ColumnResize=OnGridColumnResize", "DblClick", "Enter", "Exit",
    "FooterClick=OnGridFooterClick", "HeaderClick=OnGridHeaderClick", "HeaderDoubleClick=OnGridHeaderDoubleClick",
    "KeyDown", "KeyPress", "KeyUp", "LoadProgress=OnGridLoadProgress", "MouseDown", "MouseEnter", "MouseLeave",
    "MouseMove", "MouseUp", "Resize", "SortColumn=OnGridSortColumn"};
// Editing and row-move events, bound on string grids only; trees bind Expand instead.
const QStringList editingEvents = {
    "ApplyEditText=OnGridApplyEditText", "BeforeEdit=OnGridBeforeEdit", "EditAccept=OnGridEditAccept",
    "InputAccept=OnGridInputAccept", "InputSelectCell=OnGridInputSelectCell", "AfterRowMove=OnGridAfterRowMove",
    "RowMove=OnGridRowMove"};

// What grids and trees read alike, from the row height to the mouse wheel.
template <class Grid>
Grid* createGrid(const BuildContext& c)
{
    const Attributes& a = c.attributes;
    auto* grid = new Grid(c.form);
    grid->SetParent(c.container);
    // Both option sets are first reset from an empty attribute text, and applyViewSettings and
    // applyBehaviour later overwrite them.
    grid->SetOptions(parseSetAttribute(QString(), enums::GridOptions));
    grid->SetAppearanceOptions(parseSetAttribute(QString(), enums::GridAppearanceOptions));
    grid->SetGridLinesStyle(enums::GridLinesStyle.defaultValue);
    // A starting value; HighlightedTextColor in applyViewSettings writes it again.
    grid->SetHighlightedTextColor(vcl::clWindowText);
    grid->SetName(a.text("Name"));
    applyGeometry(grid, a);
    return grid;
}

// Also called with a TdbTreeView, which therefore converts to TdbStringGridEx.
void applyViewSettings(TdbStringGridEx* grid, const BuildContext& c)
{
    apply(grid, c, {{"AppearanceOptions", Kind::Set, 0, nullptr, &enums::GridAppearanceOptions},
                    {"AutoScroll", Kind::Bool},
                    {"Caption", Kind::Text},
                    {"EnableVisualStyles", Kind::Bool, 1},
                    {"FixedCols", Kind::Int},
                    {"FooterSize", Kind::ScaledInt, 18},
                    {"GridLinesColor", Kind::Color, vcl::clBtnFace},
                    {"GridLinesStyle", Kind::Enum, 0, &enums::GridLinesStyle},
                    {"GridStyle", Kind::Enum, 0, &enums::GridStyle},
                    {"HeaderSize", Kind::ScaledInt, 18},
                    {"HeaderStyle", Kind::Enum, 0, &enums::HeaderStyle},
                    {"HideScrollBar", Kind::Bool, 1},
                    {"HighlightedTextColor", Kind::Color, vcl::clWindowText},
                    {"HomeEndBehaviour", Kind::Enum, 0, &enums::HomeEndBehaviour},
                    {"InactiveSelectionColor", Kind::Color, vcl::clBtnFace},
                    {"InputSize", Kind::ScaledInt, 16},
                    {"KeepUserSort", Kind::Bool},
                    {"MouseWheelEnabled", Kind::Bool, 1}});
}

// The option set and the selection and keyboard behaviour shared by grids and trees.
void applyBehaviour(TdbStringGridEx* grid, const BuildContext& c)
{
    apply(grid, c, {{"Options", Kind::Set, 0, nullptr, &enums::GridOptions},
                    {"ReadOnly", Kind::Bool},
                    {"SelectionColor", Kind::Color, vcl::clHighlight},
                    {"SelectionMoveDirection", Kind::Enum, 0, &enums::SelectionMoveDirection},
                    {"SortedStyle", Kind::Enum, 0, &enums::SortedStyle},
                    {"TabLeaveControl", Kind::Bool, 1},
                    {"WantReturns", Kind::Bool},
                    {"WantTabs", Kind::Bool}});
}

} // namespace

// Builds a string grid in this order: data settings first, then view settings and behaviour, then
// edit permissions, and finally the events.
vcl::TControl* buildStringGrid(const BuildContext& c)
{
    auto* grid = createGrid<TdbStringGridEx>(c);
    apply(grid, c, {{"DefaultRowHeight", Kind::ScaledInt, 18},
                    {"dbGeneralTable", Kind::Text},
                    {"dbListFields", Kind::Text},
                    {"dbListFieldsNames", Kind::Text},
                    {"dbListFooters", Kind::Text},
                    {"dbFilter", Kind::Text},
                    {"dbAutoExecute", Kind::Bool},
                    {"dbCustomOrderBy", Kind::Text},
                    {"dbSortField", Kind::Text},
                    {"dbSortAsc", Kind::ExactTrue},
                    {"dbIncremSearch", Kind::Text}});
    applyViewSettings(grid, c);
    applyBehaviour(grid, c);
    apply(grid, c, {{"AllowCreate", Kind::Bool},
                    {"AllowCreateEmpty", Kind::Bool},
                    {"AllowEdit", Kind::Bool},
                    {"AllowDelete", Kind::Bool},
                    {"SecondClickEdit", Kind::Bool, 1}});
    // The grid's events are bound last, after every property has been written.
    bindEvents(grid, c, gridEvents + editingEvents);
    return grid;
}

vcl::TControl* buildTreeView(const BuildContext& c)
{
    auto* tree = createGrid<TdbTreeView>(c);
    // The tree's parent-child keys, then the same data settings as the string grid.
    apply(tree, c, {{"dbForeignKey", Kind::Text},
                    {"dbFieldParentID", Kind::Text},
                    {"dbField", Kind::Text},
                    {"DefaultRowHeight", Kind::ScaledInt, 18},
                    {"dbListFields", Kind::Text},
                    {"dbListFieldsNames", Kind::Text},
                    {"dbListFooters", Kind::Text},
                    {"dbFilter", Kind::Text},
                    {"dbCustomOrderBy", Kind::Text},
                    {"dbSortField", Kind::Text},
                    {"dbSortAsc", Kind::ExactTrue},
                    {"dbIncremSearch", Kind::Text}});
    applyViewSettings(tree, c);
    // Tree-only settings are written between the view settings and the behaviour; ShowLines
    // defaults to true.
    apply(tree, c, {{"ExpandLock", Kind::Bool},
                    {"FirstEmptyItem", Kind::Bool},
                    {"ShowLines", Kind::Bool, 1},
                    {"Form", Kind::Text}});
    applyBehaviour(tree, c);
    // Trees have no AllowCreateEmpty or SecondClickEdit settings.
    apply(tree, c, {{"AllowCreate", Kind::Bool}, {"AllowEdit", Kind::Bool}, {"AllowDelete", Kind::Bool}});
    // Trees bind the grid events plus Expand, without the editing events.
    bindEvents(tree, c, gridEvents + QStringList{"Expand=OnTreeExpand"});
    return tree;
}

} // namespace zentra::forms
