program CurrencyArithmetic;
{ Currency mixed with Double: the product and quotient stored in a Currency
  are rounded to four decimals, a half to the even count; the same worked out
  for a Double keeps every digit. The largest amounts keep their last digits
  through Format, FormatFloat, CurrToStr, FloatToStrF, Str and Write. }
uses SysUtils;
type
  TCase = record
    C: Currency;
    X: Double;
  end;
const
  Cases: array[0..7] of TCase = (
    (C: 10.5; X: 0.333), (C: 0.0001; X: 0.5), (C: 0.0003; X: 0.5), (C: 0.0001; X: 2.5),
    (C: -0.0001; X: 2.5), (C: 123456789.1234; X: 1.1), (C: 3; X: 0.33333), (C: 100; X: 3));
  Amounts: array[0..3] of Currency = (922337203685477.5807, -922337203685477.5807, 0.125, -0.125);
var
  k: Integer;
  C, D, E: Currency;
  X, Y: Double;
  S: string;
begin
  for k := 0 to High(Cases) do
  begin
    C := Cases[k].C;
    X := Cases[k].X;
    E := C * X;
    D := C / X;
    Y := C * X;
    WriteLn(CurrToStr(C), ' * ', X:0:5, ' = ', CurrToStr(E), '  / = ', CurrToStr(D), '  as Double ', Y:0:6);
  end;
  C := 0.0005; E := C / 2; D := 0.0007; D := D / 2;
  WriteLn(CurrToStr(E), ' ', CurrToStr(D));
  C := 5.5; D := 2.25;
  WriteLn(CurrToStr(C * D), ' ', CurrToStr(C / D), ' ', CurrToStr(C + D), ' ', CurrToStr(C - D));
  C := 0.0002; D := 0.0004; E := C / D; WriteLn(CurrToStr(E));
  C := 0.0007; X := 2; E := X / C; WriteLn(CurrToStr(E));
  for k := 0 to High(Amounts) do
  begin
    C := Amounts[k];
    Str(C:0:2, S);
    WriteLn(Format('%.2f|%.4f|%f|%n|%g', [C, C, C, C, C]), '|', CurrToStr(C), '|', FormatFloat('0.00', C), '|',
      FloatToStrF(C, ffFixed, 19, 2), '|', FloatToStrF(C, ffNumber, 19, 4), '|', CurrToStrF(C, ffFixed, 2), '|',
      S, '|', C:0:3, '|', C:25:4, '|');
  end;
  C := 900000000000000;
  try
    D := 0;
    E := C / D;
  except
    on Ex: Exception do WriteLn(Ex.ClassName);
  end;
end.
