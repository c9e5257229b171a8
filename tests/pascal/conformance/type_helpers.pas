program StringHelpers;
{$modeswitch typehelpers}
uses SysUtils;
var
  s, t: string;
  parts: TArray<string>;
  i, n: Integer;
  d: Double;
  b: Boolean;
begin
  s := '  Hello, World  ';
  t := s.Trim;
  WriteLn('[', t, '] [', s.TrimLeft, '] [', s.TrimRight, '] ', s.Length, ' ', t.Length);
  WriteLn(t.ToUpper, ' ', t.ToLower);
  WriteLn(t.Contains('World'), ' ', t.Contains('world'), ' ', t.Contains(''));
  WriteLn(t.StartsWith('Hell'), ' ', t.StartsWith('hell'), ' ', t.StartsWith(''), ' ', t.EndsWith('ld'), ' ', t.EndsWith(''));
  WriteLn(t.IndexOf('o'), ' ', t.IndexOf('o', 5), ' ', t.IndexOf('z'), ' ', t.LastIndexOf('o'), ' ', t.IndexOf(''));
  WriteLn(t.Substring(7), '|', t.Substring(0, 5), '|', t.Substring(7, 100), '|');
  WriteLn(t.Replace('l', 'L'), ' ', t.Replace('World', ''));
  parts := 'a,b,,c'.Split([',']);
  WriteLn(Length(parts));
  for i := 0 to High(parts) do Write('<', parts[i], '>');
  WriteLn;
  parts := 'one two;three'.Split([' ', ';']);
  WriteLn(Length(parts), ' ', parts[2]);
  WriteLn(''.IsEmpty, ' ', t.IsEmpty);
  WriteLn('[', 'ab'.PadLeft(5), '] [', 'ab'.PadRight(5, '*'), '] [', 'abcdef'.PadLeft(3), ']');
  WriteLn('42'.ToInteger + 1, ' ', t.Chars[0], t.Chars[4]);
  WriteLn(t.Remove(5), ' ', t.Remove(5, 2));
  WriteLn(t.QuotedString);
  n := 17;
  WriteLn(n.ToString, ' ', (n * 2).ToString);
  d := 2.5;
  WriteLn(d.ToString);
  b := True;
  WriteLn(b.ToString);
  WriteLn(Integer.Parse('12') * 2);
  WriteLn(Integer.TryParse('x1', n), ' ', n, ' ', Integer.TryParse('77', n), ' ', n);
  WriteLn(string.Join('-', ['a', 'b', 'c']), ' ', string.IsNullOrEmpty(''), ' ', string.IsNullOrEmpty('x'));
  WriteLn('abc'.Equals('abc'), ' ', 'abc'.CompareTo('abd'));
end.
