program ClassArrayFields;
{ Array fields of script objects set element by element: from outside, with
  Self, unqualified in a method, through with, nested records and strings. }
type
  TPt = record X, Y: Integer; end;
  TBoard = class
    Cells: array[1..3, 1..3] of Char;
    Names: array[1..3] of string;
    Pts: array of TPt;
    Scores: array of Integer;
    class var Totals: array[0..1] of Integer;
    procedure Clear;
    procedure Mark(r, c: Integer; ch: Char);
    function Row(r: Integer): string;
  end;
procedure TBoard.Clear; var r, c: Integer;
begin for r := 1 to 3 do for c := 1 to 3 do Cells[r, c] := '.'; end;
procedure TBoard.Mark(r, c: Integer; ch: Char); begin Self.Cells[r][c] := ch; Names[r] := Names[r] + ch; end;
function TBoard.Row(r: Integer): string; var c: Integer; begin Result := ''; for c := 1 to 3 do Result := Result + Cells[r, c]; end;
var b: TBoard; r: Integer;
begin
  b := TBoard.Create;
  b.Clear; b.Mark(1, 1, 'X'); b.Mark(2, 2, 'O'); b.Mark(1, 3, 'X');
  b.Cells[3, 1] := 'O'; b.Cells[3][3] := 'X';
  for r := 1 to 3 do WriteLn(b.Row(r), ' ', b.Names[r], '|');
  b.Names[2] := 'two'; b.Names[3] := b.Names[2] + '!';
  with b do begin Names[1] := 'one'; SetLength(Scores, 2); Scores[1] := 7; end;
  SetLength(b.Pts, 2); b.Pts[1].X := 5; b.Pts[0] := b.Pts[1]; Inc(b.Pts[0].Y, 3);
  b.Scores[0] := b.Scores[1] * 6;
  TBoard.Totals[1] := 11; b.Totals[0] := 4;
  WriteLn(b.Names[1], ' ', b.Names[2], ' ', b.Names[3], ' ', b.Scores[0], ' ', b.Pts[0].X, ',', b.Pts[0].Y, ' ', TBoard.Totals[0] + TBoard.Totals[1]);
  b.Free;
end.
