// A collection of items of a class the script declares: its items are objects
// of that class, with their own fields, reached through Items[i] and `as`.
#include "ScriptFixture.h"

namespace {

using Collection = scriptfuncs::ScriptFixture;

const char* const kItemClass =
    "type\n"
    "  TMyItem = class(TCollectionItem)\n"
    "  public\n"
    "    Code: string;\n"
    "    Qty: Integer;\n"
    "    function Line: string;\n"
    "  end;\n"
    "function TMyItem.Line: string;\n"
    "begin\n"
    "  Result := Code + '=' + IntToStr(Qty) + '#' + IntToStr(Index);\n"
    "end;\n"
    "var C: TCollection; Item: TMyItem; i: Integer;\n";

TEST_F(Collection, ItemsAreObjectsOfTheScriptItemClass)
{
    const QString written = run(QStringLiteral(
        "C := TCollection.Create(TMyItem);\n"
        "Item := C.Add as TMyItem; Item.Code := 'a'; Item.Qty := 1;\n"
        "Item := TMyItem(C.Add); Item.Code := 'b'; Item.Qty := 2;\n"
        "Item := C.Insert(0) as TMyItem; Item.Code := 'c';\n"
        "for i := 0 to C.Count - 1 do Write((C.Items[i] as TMyItem).Line, ' ');\n"
        "Write(C[1] is TMyItem, ' ', (C[2] as TMyItem).Qty, ' ', C[0].ClassName, ' | ');\n"
        "C.Delete(0);\n"
        "Write(C.Count, ' ', (C[0] as TMyItem).Line, ' ', Item.Collection = nil, ' | ');\n"
        "C.Clear;\n"
        "Write(C.Count);"),
        QString::fromLatin1(kItemClass));
    EXPECT_EQ(written, QStringLiteral("c=0#0 a=1#1 b=2#2 TRUE 2 TMyItem | 2 a=1#0 TRUE | 0"));
}

// A collection made with the runtime's item class, or with nil, keeps making plain items.
TEST_F(Collection, ARuntimeItemClassMakesPlainItems)
{
    EXPECT_EQ(run(QStringLiteral("C := TCollection.Create(TCollectionItem); Write(C.Add.ClassName, ' ', C.Add is TMyItem);\n"
                                 "C := TCollection.Create(nil); Write(' ', C.Add.ClassName, ' ', C.Count);"),
                  QString::fromLatin1(kItemClass)),
              QStringLiteral("TCollectionItem FALSE TCollectionItem 1"));
}

// An owned collection names its owner and makes items like any collection.
TEST_F(Collection, OwnedCollectionKnowsItsOwner)
{
    EXPECT_EQ(run(QStringLiteral("L := TStringList.Create; O := TOwnedCollection.Create(L, TMyItem);\n"
                                 "Item := O.Add as TMyItem; Item.Code := 'x';\n"
                                 "Write(O.Owner = L, ' ', O is TCollection, ' ', O.Count, ' ', (O[0] as TMyItem).Line);"),
                  QString::fromLatin1(kItemClass) + QStringLiteral("var O: TOwnedCollection; L: TStringList;\n")),
              QStringLiteral("TRUE TRUE 1 x=0#0"));
}

} // namespace
