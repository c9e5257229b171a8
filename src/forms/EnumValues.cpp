/*
 * Maps the symbolic texts of the form file to numbers and back. Each EnumTable is a span over a
 * constant list of names and values, scanned in order by valueOf, knows and nameOf, with a default
 * used when no name matches. Lists whose values are their positions are built at compile time by
 * sequential from name arrays in the controls; the other lists give each value explicitly. Set
 * attributes are converted through the enumeration registered for their element type, which is
 * looked up on every call.
 */
#include "forms/EnumValues.h"

#include "controls/ControlEnumNames.h"
#include "controls/ControlEnums.h"
#include "platform/vcl/Reflection.h"

namespace zentra::forms {

int EnumTable::valueOf(const QString& text) const
{
    // For example, enums::Position.valueOf("poNone") finds no entry and gives 4, which is
    // poScreenCenter.
    return valueOf(text, defaultValue);
}

int EnumTable::valueOf(const QString& text, int fallback) const
{
    // The first entry whose name equals the text wins. The comparison is exact, so "poDefault "
    // with a trailing blank falls back to the default.
    for (const auto& entry : names)
        if (text == QLatin1String(entry.name))
            return entry.value;
    return fallback;
}

bool EnumTable::knows(const QString& text) const
{
    // knows uses the same exact comparison, so a caller can tell a missing name from one that maps
    // to the default value.
    for (const auto& entry : names)
        if (text == QLatin1String(entry.name))
            return true;
    return false;
}

QString EnumTable::nameOf(int value) const
{
    // When several names share a value, the earliest in the list is returned.
    for (const auto& entry : names)
        if (entry.value == value)
            return QLatin1String(entry.name);
    // A value that no entry has gives the empty string.
    return {};
}

namespace {

// A table of names whose values are their positions.
template <size_t N>
constexpr std::array<EnumName, N> sequential(const std::array<const char*, N>& names)
{
    // Entries start zeroed and each name gets its index, so the third name of an array gets 2.
    std::array<EnumName, N> entries{};
    for (size_t i = 0; i < N; ++i)
        entries[i] = {names[i], int(i)};
    return entries;
}

// Since the values are positions, the order of each controls array fixes the numbers these texts
// map to.
constexpr auto mapTypeNames = sequential(controls::mapTypeNames);
constexpr auto mapLanguageNames = sequential(controls::mapLanguageNames);
constexpr auto actionNames = sequential(controls::actionDbTypeNames);
constexpr auto reportTargetNames = sequential(controls::reportOpenInNames);
constexpr auto fileTypeNames = sequential(controls::fileDatabaseTypeNames);
constexpr auto gridLinesNames = sequential(controls::gridLinesStyleNames);
constexpr auto gridStyleNames = sequential(controls::gridStyleNames);
constexpr auto headerStyleNames = sequential(controls::headerStyleNames);
constexpr auto homeEndNames = sequential(controls::homeEndBehaviourNames);
constexpr auto moveDirectionNames = sequential(controls::selectionMoveDirectionNames);
constexpr auto sortedStyleNames = sequential(controls::sortedStyleNames);

// From here on, each entry states its value, so an entry's place in the list matters only for
// which entry a lookup meets first.
constexpr EnumName cursorNames[] = {
    {"crDefault", 0},     {"crNone", -1},     {"crArrow", -2},      {"crCross", -3},
    {"crIBeam", -4},      {"crSize", -22},    {"crSizeNESW", -6},   {"crSizeNS", -7},
    {"crSizeNWSE", -8},   {"crSizeWE", -9},   {"crUpArrow", -10},   {"crHourGlass", -11},
    {"crDrag", -12},      {"crNoDrop", -13},  {"crHSplit", -14},    {"crVSplit", -15},
    {"crMultiDrag", -16}, {"crSQLWait", -17}, {"crNo", -18},        {"crAppStart", -19},
    {"crHelp", -20},      {"crHandPoint", -21}, {"crSizeAll", -22},
};
constexpr EnumName positionNames[] = {
    {"poDesigned", 0}, {"poDefault", 1}, {"poDefaultPosOnly", 2}, {"poDefaultSizeOnly", 3},
    {"poScreenCenter", 4}, {"poDesktopCenter", 5}, {"poMainFormCenter", 6}, {"poOwnerFormCenter", 7},
};
constexpr EnumName formBorderNames[] = {
    {"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2}, {"bsDialog", 3}, {"bsToolWindow", 4}, {"bsSizeToolWin", 5},
};
constexpr EnumName windowStateNames[] = {{"wsNormal", 0}, {"wsMinimized", 1}, {"wsMaximized", 2}};
constexpr EnumName monitorNames[] = {{"dmDesktop", 0}, {"dmPrimary", 1}, {"dmMainForm", 2}, {"dmActiveForm", 3}};
constexpr EnumName biDiNames[] = {
    {"bdLeftToRight", 0}, {"bdRightToLeft", 1}, {"bdRightToLeftNoAlign", 2}, {"bdRightToLeftReadingOnly", 3},
};
constexpr EnumName alignmentNames[] = {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}};
constexpr EnumName checkBoxAlignmentNames[] = {{"taLeftJustify", 0}, {"taRightJustify", 1}};
constexpr EnumName verticalAlignmentNames[] = {{"taAlignTop", 0}, {"taAlignBottom", 1}, {"taVerticalCenter", 2}};
constexpr EnumName layoutNames[] = {{"tlTop", 0}, {"tlCenter", 1}, {"tlBottom", 2}};
constexpr EnumName bevelNames[] = {{"bvNone", 0}, {"bvLowered", 1}, {"bvRaised", 2}, {"bvSpace", 3}};
constexpr EnumName bevelKindNames[] = {{"bkNone", 0}, {"bkTile", 1}, {"bkSoft", 2}, {"bkFlat", 3}};
// Control border styles hold only the first two names of the form border table, with the same
// values.
constexpr EnumName controlBorderNames[] = {{"bsNone", 0}, {"bsSingle", 1}};
constexpr EnumName charCaseNames[] = {{"ecNormal", 0}, {"ecUpperCase", 1}, {"ecLowerCase", 2}};
constexpr EnumName scrollNames[] = {{"ssNone", 0}, {"ssHorizontal", 1}, {"ssVertical", 2}, {"ssBoth", 3}};
constexpr EnumName comboStyleNames[] = {
    {"csDropDown", 0}, {"csSimple", 1}, {"csDropDownList", 2}, {"csOwnerDrawFixed", 3}, {"csOwnerDrawVariable", 4},
};
constexpr EnumName buttonStyleNames[] = {{"bsPushButton", 0}, {"bsCommandLink", 1}, {"bsSplitButton", 2}};
constexpr EnumName imageAlignmentNames[] = {{"iaLeft", 0}, {"iaRight", 1}, {"iaTop", 2}, {"iaCenter", 4}};
constexpr EnumName calAlignmentNames[] = {{"dtaLeft", 0}, {"dtaRight", 1}};
constexpr EnumName tabStyleNames[] = {{"tsTabs", 0}, {"tsButtons", 1}, {"tsFlatButtons", 2}};
constexpr EnumName tabPositionNames[] = {{"tpTop", 0}, {"tpBottom", 1}, {"tpLeft", 2}, {"tpRight", 3}};
constexpr EnumName dateFormatNames[] = {{"dfShort", 0}, {"dfLong", 1}};
constexpr EnumName dateModeNames[] = {{"dmComboBox", 0}, {"dmUpDown", 1}};
constexpr EnumName checkStateNames[] = {{"cbUnchecked", 0}, {"cbChecked", 1}, {"cbGrayed", 2}};


} // namespace

namespace enums {
// The second field is the default for the one-argument valueOf; for Bevel and ControlBorderStyle
// the control builders pass their own fallback instead.
const EnumTable Cursor{cursorNames, 0};
const EnumTable Position{positionNames, 4};
const EnumTable FormBorderStyle{formBorderNames, 1};
const EnumTable WindowState{windowStateNames, 0};
// An unknown monitor text gives dmActiveForm.
const EnumTable DefaultMonitor{monitorNames, 3};
const EnumTable BiDiMode{biDiNames, 0};
const EnumTable Alignment{alignmentNames, 0};
const EnumTable CheckBoxAlignment{checkBoxAlignmentNames, 1};
const EnumTable VerticalAlignment{verticalAlignmentNames, 2};
const EnumTable TextLayout{layoutNames, 0};
const EnumTable Bevel{bevelNames, 0};
const EnumTable BevelKind{bevelKindNames, 0};
const EnumTable ControlBorderStyle{controlBorderNames, 1};
const EnumTable CharCase{charCaseNames, 0};
const EnumTable ScrollStyle{scrollNames, 0};
// An unknown combo style text thus gives csDropDownList.
const EnumTable ComboBoxStyle{comboStyleNames, 2};
const EnumTable ButtonStyle{buttonStyleNames, 0};
const EnumTable ImageAlignment{imageAlignmentNames, 0};
const EnumTable CalAlignment{calAlignmentNames, 0};
const EnumTable GridLinesStyle{gridLinesNames, 2};
const EnumTable GridStyle{gridStyleNames, 0};
const EnumTable HeaderStyle{headerStyleNames, 0};
const EnumTable HomeEndBehaviour{homeEndNames, 0};
const EnumTable SelectionMoveDirection{moveDirectionNames, 2};
const EnumTable SortedStyle{sortedStyleNames, 0};
const EnumTable MapType{mapTypeNames, 0};
const EnumTable MapLanguage{mapLanguageNames, 0};
const EnumTable ActionDbType{actionNames, 1};
const EnumTable ReportOpenIn{reportTargetNames, 0};
const EnumTable TabStyle{tabStyleNames, 0};
const EnumTable TabPosition{tabPositionNames, 0};
const EnumTable DateFormat{dateFormatNames, 0};
const EnumTable DateMode{dateModeNames, 0};
const EnumTable CheckBoxState{checkStateNames, 0};
const EnumTable FileDatabaseType{fileTypeNames, 0};

// Each set names its element enumeration and the text that parseSetAttribute substitutes for an
// empty attribute.
const SetType BorderIcons{"TBorderIcon", "[biSystemMenu,biMinimize]"};
const SetType GridOptions{"TGridOption",
                          "[goGrid,goHeader,goSelectFullRow,goDisableColumnMoving,goSecondClickEdit]"};
const SetType GridAppearanceOptions{"TAppearanceOption", "[aoAlphaBlendedSelection]"};
} // namespace enums

namespace {

const vcl::EnumType& elementsOf(const SetType& type)
{
    // Registration runs before every lookup. The result is dereferenced, so the element type must
    // be among those that registerControlEnums makes known.
    controls::registerControlEnums();
    return *vcl::findEnumType(QString::fromLatin1(type.elementType));
}

} // namespace

quint32 parseSet(const QString& text, const SetType& type)
{
    // Parsing is delegated to vcl::textToSet with the elements of the registered type.
    return vcl::textToSet(text, elementsOf(type));
}

quint32 parseSetAttribute(const QString& text, const SetType& type)
{
    // An empty BorderIcons attribute reads as "[biSystemMenu,biMinimize]", while parseSet by
    // itself would give the empty set.
    return parseSet(text.isEmpty() ? QString::fromLatin1(type.emptyText) : text, type);
}

QString setText(quint32 bits, const SetType& type)
{
    // Converts back through the same registered element type.
    return vcl::setToText(bits, elementsOf(type));
}

} // namespace zentra::forms
