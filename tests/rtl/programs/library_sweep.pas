program LibrarySweep;
{ Routines of SysUtils, Math, DateUtils, StrUtils and Variants that programs
  use, with the edge cases of their documentation. }
uses SysUtils, StrUtils, Math, DateUtils, Variants;
var c: Currency; y, d: Word; m: Extended; e: Integer; i: Integer; ok: Boolean; v: Variant;
begin
  ok := TryStrToCurr('12.34567', c); WriteLn(ok, ' ', CurrToStr(c));
  ok := TryStrToCurr('12x', c); WriteLn(ok);
  WriteLn(CurrToStr(StrToCurrDef('x', 2.5)), ' ', CurrToStr(StrToCurrDef(' 7.25 ', 0)));
  WriteLn(FMod(5.5, 2):0:2, ' ', FMod(-5.5, 2):0:2, ' ', FMod(5.5, -2):0:2);
  WriteLn(DegNormalize(400):0:1, ' ', DegNormalize(-30):0:1, ' ', DegNormalize(360):0:1);
  WriteLn(Ldexp(1.5, 3):0:2, ' ', Ldexp(8, -2):0:2);
  Frexp(8, m, e); WriteLn(m:0:3, ' ', e);
  Frexp(-0.3, m, e); WriteLn(m:0:3, ' ', e);
  Frexp(0, m, e); WriteLn(m:0:3, ' ', e);
  WriteLn(Hi($1234), ' ', Lo($1234), ' ', Hi(Word($ABCD)), ' ', Lo(300));
  WriteLn(IncludeTrailingBackslash('a'), ' ', ExcludeTrailingBackslash('a/'));
  WriteLn(VarTypeAsText(varInteger), ' ', VarTypeAsText(varOleStr), ' ', VarTypeAsText(varDouble), ' ', VarTypeAsText(varEmpty), ' ', VarTypeAsText(varNull), ' ', VarTypeAsText(varBoolean), ' ', VarTypeAsText(varCurrency), ' ', VarTypeAsText(varDate), ' ', VarTypeAsText(varVariant), ' ', VarTypeAsText(varInt64), ' ', VarTypeAsText(varString), ' ', VarTypeAsText(varArray or varVariant));
  v := 'x'; WriteLn(VarToWideStr(v), VarToWideStr(Null), '|');
  DecodeDateDay(EncodeDate(2024, 3, 1), y, d); WriteLn(y, ' ', d);
  WriteLn(ResemblesText('Robert', 'Rupert'), ' ', ResemblesText('Robert', 'Smith'));
  for i := 1 to 200 do
  begin
    e := RandomRange(5, 8);
    if (e < 5) or (e > 7) then WriteLn('bad ', e);
    e := RandomRange(8, 5);
    if (e < 5) or (e > 7) then WriteLn('bad ', e);
  end;
  WriteLn(RandomRange(3, 3));
  WriteLn(Ceil64(1.2), ' ', Floor64(-1.2));
end.
