// The enumerated types of the component model, with their value names in
// ordinal order (or with explicit values where they are not 0, 1, 2, ...).
#include "platform/vcl/Reflection.h"

namespace vcl {

std::vector<EnumType> standardEnumTypes()
{
    std::vector<EnumType> t;
    t.emplace_back("TAlign", std::initializer_list<const char*>{
        "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});
    t.emplace_back("TAnchorKind", std::initializer_list<const char*>{"akLeft", "akTop", "akRight", "akBottom"});
    t.emplace_back("TFontStyle", std::initializer_list<const char*>{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    t.emplace_back("TAlignment", std::initializer_list<const char*>{"taLeftJustify", "taRightJustify", "taCenter"});
    t.emplace_back("TNumberingStyle", std::initializer_list<const char*>{
        "nsNone", "nsBullet", "nsArabicNumbers", "nsLoCaseLetter", "nsUpCaseLetter", "nsLoCaseRoman", "nsUpCaseRoman"});
    t.emplace_back("TLeftRight", std::initializer_list<const char*>{"taLeftJustify", "taRightJustify"});
    t.emplace_back("TVerticalAlignment", std::initializer_list<const char*>{"taAlignTop", "taAlignBottom", "taVerticalCenter"});
    t.emplace_back("TTextLayout", std::initializer_list<const char*>{"tlTop", "tlCenter", "tlBottom"});
    t.emplace_back("TBevelCut", std::initializer_list<const char*>{"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    t.emplace_back("TBevelKind", std::initializer_list<const char*>{"bkNone", "bkTile", "bkSoft", "bkFlat"});
    t.emplace_back("TFormBorderStyle", std::initializer_list<const char*>{
        "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"});
    t.emplace_back("TBorderStyle", std::initializer_list<const char*>{"bsNone", "bsSingle"});
    t.emplace_back("TBorderIcon", std::initializer_list<const char*>{"biSystemMenu", "biMinimize", "biMaximize", "biHelp"});
    t.emplace_back("TPosition", std::initializer_list<const char*>{
        "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
        "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"});
    t.emplace_back("TWindowState", std::initializer_list<const char*>{"wsNormal", "wsMinimized", "wsMaximized"});
    t.emplace_back("TFormStyle", std::initializer_list<const char*>{"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"});
    t.emplace_back("TDefaultMonitor", std::initializer_list<const char*>{"dmDesktop", "dmPrimary", "dmMainForm", "dmActiveForm"});
    t.emplace_back("TBiDiMode", std::initializer_list<const char*>{
        "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"});
    t.emplace_back("TCloseAction", std::initializer_list<const char*>{"caNone", "caHide", "caFree", "caMinimize"});
    t.emplace_back("TEditCharCase", std::initializer_list<const char*>{"ecNormal", "ecUpperCase", "ecLowerCase"});
    t.emplace_back("TScrollStyle", std::initializer_list<const char*>{"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
    t.emplace_back("TComboBoxStyle", std::initializer_list<const char*>{
        "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"});
    t.emplace_back("TButtonStyle", std::initializer_list<const char*>{"bsPushButton", "bsCommandLink", "bsSplitButton"});
    t.push_back(EnumType("TImageAlignment", {{"iaLeft", 0}, {"iaRight", 1}, {"iaTop", 2}, {"iaCenter", 4}}));
    t.emplace_back("TBrushStyle", std::initializer_list<const char*>{
        "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"});
    t.emplace_back("TPenStyle", std::initializer_list<const char*>{
        "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
    t.emplace_back("TViewStyle", std::initializer_list<const char*>{"vsIcon", "vsSmallIcon", "vsList", "vsReport"});
    t.emplace_back("TCheckBoxState", std::initializer_list<const char*>{"cbUnchecked", "cbChecked", "cbGrayed"});
    t.emplace_back("TDateTimeKind", std::initializer_list<const char*>{"dtkDate", "dtkTime"});
    t.emplace_back("TDTDateFormat", std::initializer_list<const char*>{"dfShort", "dfLong"});
    t.emplace_back("TDTDateMode", std::initializer_list<const char*>{"dmComboBox", "dmUpDown"});
    t.emplace_back("TDTCalAlignment", std::initializer_list<const char*>{"dtaLeft", "dtaRight"});
    t.emplace_back("TTabStyle", std::initializer_list<const char*>{"tsTabs", "tsButtons", "tsFlatButtons"});
    t.emplace_back("TTabPosition", std::initializer_list<const char*>{"tpTop", "tpBottom", "tpLeft", "tpRight"});
    t.emplace_back("TProgressBarOrientation", std::initializer_list<const char*>{"pbHorizontal", "pbVertical"});
    t.emplace_back("TTrackBarOrientation", std::initializer_list<const char*>{"trHorizontal", "trVertical"});
    t.emplace_back("TTickStyle", std::initializer_list<const char*>{"tsNone", "tsAuto", "tsManual"});
    t.emplace_back("TTickMark", std::initializer_list<const char*>{"tmBottomRight", "tmTopLeft", "tmBoth"});
    t.emplace_back("TShiftStateItem", std::initializer_list<const char*>{
        "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"});
    t.emplace_back("TMouseButton", std::initializer_list<const char*>{"mbLeft", "mbRight", "mbMiddle"});
    t.emplace_back("TGridDrawStateItem", std::initializer_list<const char*>{"gdSelected", "gdFocused", "gdFixed"});
    t.emplace_back("TOpenOption", std::initializer_list<const char*>{
        "ofReadOnly", "ofOverwritePrompt", "ofHideReadOnly", "ofNoChangeDir", "ofShowHelp", "ofNoValidate",
        "ofAllowMultiSelect", "ofExtensionDifferent", "ofPathMustExist", "ofFileMustExist",
        "ofCreatePrompt", "ofShareAware", "ofNoReadOnlyReturn", "ofNoTestFileCreate",
        "ofNoNetworkButton", "ofNoLongNames", "ofOldStyleDialog", "ofNoDereferenceLinks",
        "ofEnableIncludeNotify", "ofEnableSizing", "ofDontAddToRecent", "ofForceShowHidden"});
    t.emplace_back("TBitBtnKind", std::initializer_list<const char*>{
        "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry", "bkIgnore", "bkAll"});
    t.emplace_back("TButtonLayout", std::initializer_list<const char*>{
        "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
    t.emplace_back("TProgressBarStyle", std::initializer_list<const char*>{"pbstNormal", "pbstMarquee"});
    t.emplace_back("TShapeType", std::initializer_list<const char*>{
        "stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"});
    t.emplace_back("TBevelShape", std::initializer_list<const char*>{
        "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"});
    t.emplace_back("TBevelStyle", std::initializer_list<const char*>{"bsLowered", "bsRaised"});
    t.emplace_back("TToolButtonStyle", std::initializer_list<const char*>{
        "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider", "tbsTextButton"});
    t.emplace_back("TUDOrientation", std::initializer_list<const char*>{"udHorizontal", "udVertical"});
    t.emplace_back("TUDAlignButton", std::initializer_list<const char*>{"udLeft", "udRight"});
    t.emplace_back("TUDBtnType", std::initializer_list<const char*>{"btNext", "btPrev"});
    t.emplace_back("TSysLinkType", std::initializer_list<const char*>{"sltURL", "sltID"});
    t.emplace_back("TLabelPosition", std::initializer_list<const char*>{"lpAbove", "lpBelow", "lpLeft", "lpRight"});
    t.emplace_back("TDataSetState", std::initializer_list<const char*>{
        "dsInactive", "dsBrowse", "dsEdit", "dsInsert", "dsSetKey", "dsCalcFields", "dsFilter", "dsNewValue",
        "dsOldValue", "dsCurValue", "dsBlockRead", "dsInternalCalc", "dsOpening"});
    t.emplace_back("TStringGridOption", std::initializer_list<const char*>{
        "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect", "goDrawFocusSelected",
        "goRowSizing", "goColSizing", "goAlwaysShowEditor", "goColMoving", "goEditing", "goTabs", "goRowSelect",
        "goRowMoving", "goThumbTracking", "goFixedColClick", "goFixedRowClick", "goFixedHotTrack"});
    t.emplace_back("TScrollBarKind", std::initializer_list<const char*>{"sbHorizontal", "sbVertical"});
    t.emplace_back("TStaticBorderStyle", std::initializer_list<const char*>{"sbsNone", "sbsSingle", "sbsSunken"});
    t.emplace_back("TPrintRange", std::initializer_list<const char*>{"prAllPages", "prSelection", "prPageNums"});
    t.emplace_back("TFindOption", std::initializer_list<const char*>{
        "frDown", "frFindNext", "frHideMatchCase", "frHideWholeWord", "frHideUpDown", "frMatchCase",
        "frDisableMatchCase", "frDisableUpDown", "frDisableWholeWord", "frReplace", "frReplaceAll",
        "frWholeWord", "frShowHelp"});
    t.emplace_back("TColorBoxStyle", std::initializer_list<const char*>{
        "cbStandardColors", "cbExtendedColors", "cbSystemColors", "cbIncludeNone", "cbIncludeDefault",
        "cbCustomColor", "cbPrettyNames", "cbCustomColors"});
    t.push_back(EnumType("TCursor", {
        {"crDefault", 0}, {"crNone", -1}, {"crArrow", -2}, {"crCross", -3}, {"crIBeam", -4},
        {"crSizeNESW", -6}, {"crSizeNS", -7}, {"crSizeNWSE", -8}, {"crSizeWE", -9},
        {"crUpArrow", -10}, {"crHourGlass", -11}, {"crDrag", -12}, {"crNoDrop", -13},
        {"crHSplit", -14}, {"crVSplit", -15}, {"crMultiDrag", -16}, {"crSQLWait", -17},
        {"crNo", -18}, {"crAppStart", -19}, {"crHelp", -20}, {"crHandPoint", -21}, {"crSizeAll", -22},
        {"crSize", -22}}));
    return t;
}

} // namespace vcl
