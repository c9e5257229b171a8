program CurrencyChars;
uses SysUtils;
var
  price, total: Currency;
  qty: Integer;
  c: Char;
  s: String;
  i: Integer;
begin
  price := 19.99;
  qty := 3;
  total := price * qty;
  WriteLn(CurrToStr(total));
  total := total - 0.0001;
  WriteLn(CurrToStr(total));
  total := 1 / 3;
  WriteLn(CurrToStr(total));
  WriteLn(CurrToStr(price + 0.01), ' ', price > 19, ' ', price < 20);
  c := 'x';
  s := c + c;
  WriteLn(s, ' ', Length(s), ' ', s = 'xx', ' ', c = 'x', ' ', c < 'y');
  s := 'abc';
  c := s[2];
  WriteLn(c, ' ', Ord(c), ' ', Chr(Ord(c) + 1), ' ', UpCase(c));
  s := '';
  for c := 'a' to 'e' do s := s + c;
  WriteLn(s);
  s := '';
  for c := 'e' downto 'a' do s := c + s;
  WriteLn(s);
  s := 'hello world';
  for i := 1 to Length(s) do
    if s[i] = 'o' then s[i] := '0';
  WriteLn(s);
  WriteLn(Pos('0', s), ' ', Copy(s, Pos(' ', s) + 1, 100));
  WriteLn(IntToStr(Ord('A')) + '|' + Chr(97) + '|' + StringOfChar('-', 3));
end.
