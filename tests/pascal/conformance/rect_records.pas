program RectRecords;
{$APPTYPE CONSOLE}
uses SysUtils, Types;

procedure Show(const Name: String; const R: TRect);
begin
  WriteLn(Name, ': ', R.Left, ',', R.Top, ',', R.Right, ',', R.Bottom, ' (', R.Width, 'x', R.Height, ')');
end;

procedure Grow(var R: TRect; By: Integer);
begin
  R.Right := R.Right + By;
  R.Bottom := R.Bottom + By;
end;

function Shifted(R: TRect): TRect;
begin
  R.Left := R.Left + 100;   // a value parameter is the callee's own copy
  Result := R;
end;

var
  A, B, C: TRect;
  P: TPoint;
  S: TSize;
  Rects: array[0..1] of TRect;
begin
  A := Rect(10, 20, 110, 70);
  B := A;
  B.Left := 0;
  Show('A', A);
  Show('B', B);
  Grow(A, 5);
  Show('grown', A);
  C := Shifted(A);
  Show('shifted', C);
  Show('after', A);
  Show('bounds', Bounds(5, 6, 7, 8));

  P := Point(10, 20);
  WriteLn('in: ', PtInRect(A, P), ' ', PtInRect(A, Point(115, 20)), ' ', PtInRect(A, Point(114, 74)));
  P := CenterPoint(A);
  WriteLn('center: ', P.X, ',', P.Y);

  WriteLn('intersect: ', IntersectRect(C, Rect(0, 0, 10, 10), Rect(5, 5, 20, 20)));
  Show('C', C);
  WriteLn('intersect: ', IntersectRect(C, Rect(0, 0, 10, 10), Rect(10, 0, 20, 20)));
  Show('C', C);
  WriteLn('union: ', UnionRect(C, Rect(0, 0, 10, 10), Rect(15, 5, 20, 20)));
  Show('C', C);
  WriteLn('union empty: ', UnionRect(C, Rect(3, 3, 3, 3), Rect(1, 2, 4, 5)));
  Show('C', C);
  OffsetRect(C, -1, 10);
  Show('offset', C);
  InflateRect(C, 2, 3);
  Show('inflate', C);
  WriteLn('equal: ', EqualRect(C, C), ' ', EqualRect(C, A));
  WriteLn('empty: ', IsRectEmpty(Rect(5, 5, 5, 9)), ' ', IsRectEmpty(Rect(0, 0, 1, 1)), ' ', IsRectEmpty(Rect(9, 0, 1, 1)));

  A.TopLeft := Point(1, 2);
  A.BottomRight := Point(11, 22);
  Show('corners', A);
  WriteLn('topleft: ', A.TopLeft.X, ',', A.TopLeft.Y, ' bottomright: ', A.BottomRight.X, ',', A.BottomRight.Y);
  A.Width := 50;
  A.Height := 5;
  Show('sized', A);
  A.Offset(3, 4);
  Show('A.Offset', A);
  A.Inflate(1, 1);
  Show('A.Inflate', A);
  WriteLn('A.Contains: ', A.Contains(Point(4, 6)), ' ', A.Contains(Point(0, 0)));
  WriteLn('A.IsEmpty: ', A.IsEmpty, ' intersects: ', A.IntersectsWith(Rect(0, 0, 4, 6)), ' ', A.IntersectsWith(Rect(0, 0, 3, 5)));
  B := Rect(10, 10, 0, 0);
  B.NormalizeRect;
  Show('normalized', B);

  Rects[0] := A;
  Rects[1] := Rects[0];
  Rects[1].Left := -1;
  WriteLn('array copy: ', Rects[0].Left, ' ', Rects[1].Left);
  S := Size(3, 4);
  WriteLn('size: ', S.cx, 'x', S.cy);
end.
