/*
 * Holds one name table per enumerated type. ControlEnums.cpp registers entry i under ordinal i, so
 * moving or inserting a name changes which name each later ordinal reads as. Each array's declared
 * size is its value count, and listing more names than that fails to compile.
 */
#pragma once
// Value names of the runtime's own enumerated types, in ordinal order. The
// component model's registry and the form file's converters both read them.
#include <array>

namespace zentra::controls {

// Ordinals 0 to 11, with adbNone as 0.
inline constexpr std::array<const char*, 12> actionDbTypeNames = {
    "adbNone", "adbSearch", "adbNewRecord", "adbSaveRecord", "adbShowRecord", "adbDelete", "adbSQL",
    "adbReportNoSQL", "adbReport", "adbShowForm", "adbCloseForm", "adbGridToExcel",
};
// Twelve values, from rpoPreview 0 to rpoDesigner 11.
inline constexpr std::array<const char*, 12> reportOpenInNames = {
    "rpoPreview", "rpoPrint", "rpoPrintQuick", "rpoExcel", "rpoWord", "rpoPDF", "rpoHTML", "rpoODT",
    "rpoODS", "rpoJPEG", "rpoTIFF", "rpoDesigner",
};
// tflStore 0, tflLinkFile 1, tflLinkFolder 2.
inline constexpr std::array<const char*, 3> fileDatabaseTypeNames = {"tflStore", "tflLinkFile", "tflLinkFolder"};
inline constexpr std::array<const char*, 4> mapTypeNames = {"mtDefault", "mtSatellite", "mtHybrid", "mtTerrain"};
// 54 values: lnDefault is 0 and the languages follow as 1 to 53.
inline constexpr std::array<const char*, 54> mapLanguageNames = {
    "lnDefault", "lnArabic", "lnBasque", "lnBulgarian", "lnBengali", "lnCatalan", "lnCzech", "lnDanish",
    "lnGerman", "lnGreek", "lnEnglish", "lnEnglish_Australian", "lnEnglish_GreatBritain", "lnSpanish",
    "lnFarsi", "lnFinnish", "lnFilipino", "lnFrench", "lnGalician", "lnGujarati", "lnHindi", "lnCroatian",
    "lnHungarian", "lnIndonesian", "lnItalian", "lnHebrew", "lnJapanese", "lnKannada", "lnKorean",
    "lnLithuanian", "lnLatvian", "lnMalayalam", "lnMarathi", "lnDutch", "lnNorwegian", "lnPolish",
    "lnPortuguese", "lnPortuguese_Brazil", "lnPortuguese_Portugal", "lnRomanian", "lnRussian", "lnSlovak",
    "lnSlovenian", "lnSerbian", "lnSwedish", "lnTagalog", "lnTamil", "lnTelugu", "lnThai", "lnTurkish",
    "lnUkrainian", "lnVietnamese", "lnChinese_Simplified", "lnChinese_Tradtional",
};
// lsNormal 0 to lsVerticalOnly 5.
inline constexpr std::array<const char*, 6> gridLinesStyleNames = {
    "lsNormal", "lsActiveHorzOnly", "lsActiveRows", "lsFramed", "lsHorizontalOnly", "lsVerticalOnly",
};
inline constexpr std::array<const char*, 2> gridStyleNames = {"gsReport", "gsSlides"};
// hsAuto 0 to hsVista 6.
inline constexpr std::array<const char*, 7> headerStyleNames = {
    "hsAuto", "hsFlatBorders", "hsOffice2007", "hsOffice2010", "hsOldStyle", "hsOutlook", "hsVista",
};
inline constexpr std::array<const char*, 2> homeEndBehaviourNames = {"hebTopBottom", "hebLeftRight"};
// mdNone 0, then mdUp 1 to mdRight 4.
inline constexpr std::array<const char*, 5> selectionMoveDirectionNames = {"mdNone", "mdUp", "mdDown", "mdLeft", "mdRight"};
inline constexpr std::array<const char*, 3> sortedStyleNames = {"soDefault", "soDarker", "soWhite"};
// Set elements: element i is bit i.
inline constexpr std::array<const char*, 18> gridOptionNames = {
    "goArrowKeyExitEditing", "goCanHideColumn", "goDisableColumnMoving", "goDisableKeys", "goEscClearEdit",
    "goFooter", "goGrid", "goHeader", "goIndicator", "goInput", "goLockFixedCols", "goMultiSelect",
    "goRowResizing", "goRowMoving", "goSecondClickEdit", "goSelectFullRow", "goUseDefaultValues",
    "goInplaceEditEvents",
};
// Ten names, registered like the others with ordinals 0 to 9.
inline constexpr std::array<const char*, 10> appearanceOptionNames = {
    "ao3DGridLines", "aoAlphaBlendedSelection", "aoBoldTextSelection", "aoDontFillCells", "aoHideFocus",
    "aoHideSelection", "aoHighlightSlideCells", "aoHintMarks", "aoIndicateSelectedCell", "aoIndicateSortedColumn",
};

} // namespace zentra::controls
