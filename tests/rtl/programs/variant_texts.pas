program VariantTexts;
{ Texts in Variants take part in arithmetic by their value, one-letter texts
  included; CharInSet over set constants. }
uses SysUtils, Variants;
const
  Texts: array[0..5] of string = ('5', '12', '7.5', '-3', '0', '9');
var
  v, w: Variant;
  i: Integer;
  c: Char;
  s: string;
begin
  for i := 0 to High(Texts) do
  begin
    v := Texts[i];
    w := 10;
    WriteLn(Texts[i], ': ', v + w, ' ', v * 2, ' ', w - v, ' ', v = 5, ' ', VarIsStr(v));
  end;
  v := '5';
  WriteLn(v + 1, ' ', v * v, ' ', v + '1');
  c := '7';
  v := c;
  WriteLn(v * 3, ' ', VarIsStr(v), ' ', VarToStr(v));
  for i := 0 to 1 do
    try
      if i = 0 then v := 'x' else v := 'xy';
      w := v * 2;
      WriteLn('no error ', w);
    except
      on E: Exception do WriteLn('conversion refused');
    end;
  s := '';
  for c in 'Hello, World!' do
    if CharInSet(c, ['A'..'Z', 'a'..'z']) then s := s + c
    else if CharInSet(c, [',', '!']) then s := s + '_';
  WriteLn(s, ' ', CharInSet(#0, []), ' ', CharInSet('1', ['0'..'9']));
end.
