program RtlVariants;
{ Variants: type codes, tests, conversions and comparisons, Null and
  Unassigned, variant arrays and the conversions that must fail. }
uses SysUtils, Variants;

var
  v, w: Variant;
  a: Variant;
  i: Integer;
begin
  v := Null;
  WriteLn(VarIsNull(v), ' ', VarIsEmpty(v), ' ', VarIsClear(v), ' ', VarType(v), ' ', VarIsType(v, varNull), ' ', VarToStr(v) = '');
  v := Unassigned;
  WriteLn(VarIsEmpty(v), ' ', VarIsClear(v), ' ', VarType(v));
  v := 42;
  WriteLn(VarIsOrdinal(v), ' ', VarIsNumeric(v), ' ', VarIsFloat(v), ' ', VarIsStr(v), ' ', VarIsType(v, [varInteger, varInt64, varByte, varShortInt]));
  v := 2.5;
  WriteLn(VarIsFloat(v), ' ', VarType(v) = varDouble, ' ', VarAsType(v, varString), ' ', VarAsType('7', varInteger) + 1);
  v := 'text';
  WriteLn(VarIsStr(v), ' ', VarToStr(v), ' ', VarToStrDef(v, 'x'), ' ', VarIsNumeric(v));
  v := True;
  WriteLn(VarType(v) = varBoolean, ' ', VarIsOrdinal(v));
  w := VarFromDateTime(EncodeDate(2024, 5, 6));
  WriteLn(VarType(w) = varDate, ' ', FormatDateTime('yyyy-mm-dd', VarToDateTime(w)), ' ', FormatDateTime('yyyy-mm-dd', VarToDateTime(EncodeDate(2020, 1, 2) + 0.0)));
  WriteLn(VarSameValue(1, 1.0), ' ', VarSameValue('a', 'b'), ' ', VarCompareValue(1, 2) = vrLessThan, ' ', VarCompareValue('b', 'a') = vrGreaterThan, ' ', VarCompareValue(3, 3) = vrEqual);
  a := VarArrayCreate([1, 3], varVariant);
  for i := 1 to 3 do a[i] := i * i;
  WriteLn(VarIsArray(a), ' ', VarArrayLowBound(a, 1), ' ', VarArrayHighBound(a, 1), ' ', VarArrayDimCount(a), ' ', a[2]);
  a := VarArrayOf([1, 'two', 3.5]);
  WriteLn(VarArrayHighBound(a, 1), ' ', a[1], ' ', VarIsArray(v));
  VarClear(a);
  WriteLn(VarIsEmpty(a));
  try
    w := VarToDateTime(Null);
  except
    on E: Exception do WriteLn(E is EVariantError);
  end;
  try
    v := VarAsType('abc', varInteger);
  except
    on E: Exception do WriteLn(E is EVariantError);
  end;
end.
