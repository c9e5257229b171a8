program ValConversions;
{ Val on good and bad text: the error position in Code, and the variable
  set to zero when the text is not a number of its type. }

const
  Texts: array[0..11] of string = ('42', ' -17', '12x', 'abc', '', '$1F',
    '3.5', '1e3', ' 8 ', '+', '0x10', '2.5e');

var
  i, code: Integer;
  n: Integer;
  big: Int64;
  d: Double;
begin
  for i := Low(Texts) to High(Texts) do
  begin
    n := 77;
    Val(Texts[i], n, code);
    Write('[', Texts[i], '] Integer ', n, ' code ', code);
    big := 77;
    Val(Texts[i], big, code);
    Write('; Int64 ', big, ' code ', code);
    d := 7.5;
    Val(Texts[i], d, code);
    WriteLn('; Double ', d:0:3, ' code ', code);
  end;
end.
