var i, j, s: Integer;
begin
  s := 0;
  for i := 1 to 3000 do
    for j := 1 to 3000 do
      s := s + (i xor j) and 7;
  WriteLn(s);
end.
