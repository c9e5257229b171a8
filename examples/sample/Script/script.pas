// Fills the dictionaries of a new database so the sample has something to show.
var
  n: Integer;
begin
  n := 0;
end.
