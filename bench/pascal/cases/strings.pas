var
  s: String;
  i: Integer;
begin
  s := '';
  for i := 1 to 1000000 do
    s := s + 'ab';
  WriteLn(Length(s));
end.
