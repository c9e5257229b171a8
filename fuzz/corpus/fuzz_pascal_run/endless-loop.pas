var i: Integer;
begin
  while True do
    i := i + 1;
end.
