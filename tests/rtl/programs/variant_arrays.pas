program VariantArrays;
{ Variant arrays of one and of several dimensions: their bounds per
  dimension, elements read and written as V[i, j], the last dimension
  redimensioned, the empty element of each type, and bad bounds. }
uses SysUtils, Variants;
var
  V, W: Variant;
  i, j: Integer;
begin
  V := VarArrayCreate([0, 2, 1, 3], varVariant);
  WriteLn(VarArrayDimCount(V), ' ', VarArrayLowBound(V, 1), ' ', VarArrayHighBound(V, 1), ' ',
    VarArrayLowBound(V, 2), ' ', VarArrayHighBound(V, 2), ' ', VarIsArray(V), ' ', VarIsEmpty(V[1, 2]));
  for i := 0 to 2 do
    for j := 1 to 3 do
      V[i, j] := i * 10 + j;
  for i := VarArrayLowBound(V, 1) to VarArrayHighBound(V, 1) do
  begin
    for j := VarArrayLowBound(V, 2) to VarArrayHighBound(V, 2) do
      Write(V[i, j], ' ');
    WriteLn;
  end;
  VarArrayRedim(V, 5);
  WriteLn(VarArrayHighBound(V, 1), ' ', VarArrayHighBound(V, 2));
  V[0, 5] := 'x';
  WriteLn(V[0, 5], ' ', VarIsEmpty(V[1, 4]));
  W := VarArrayCreate([1, 3], varInteger);
  WriteLn(W[1] + W[3], ' ', VarArrayDimCount(W), ' ', VarArrayLowBound(W, 1));
  W := VarArrayCreate([0, 0], varDouble);
  WriteLn(FloatToStr(W[0] + 0.5));
  W := VarArrayOf([1, 'two', 3.5]);
  WriteLn(VarArrayDimCount(W), ' ', VarArrayHighBound(W, 1), ' ', W[1]);
  VarArrayRedim(W, 4);
  WriteLn(VarArrayHighBound(W, 1), ' ', VarIsEmpty(W[4]), ' ', W[0], ' ', FloatToStr(W[2]));
  VarArrayRedim(W, 0);
  WriteLn(VarArrayHighBound(W, 1), ' ', W[0]);
  W := VarArrayCreate([0, 1, 0, 1, 0, 1], varVariant);
  W[1, 0, 1] := 7;
  WriteLn(VarArrayDimCount(W), ' ', W[1, 0, 1], ' ', VarArrayHighBound(W, 3));
  try
    WriteLn(VarArrayLowBound(V, 3));
  except
    on E: Exception do WriteLn(E.ClassName);
  end;
  try
    V := VarArrayCreate([0, 1, 2], varVariant);
  except
    on E: Exception do WriteLn(E.ClassName);
  end;
  V := 5;
  WriteLn(VarIsArray(V), ' ', VarArrayDimCount(V));
end.
