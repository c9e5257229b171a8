program ShapesAndPaths;
{$APPTYPE CONSOLE}
uses SysUtils, Classes;
type
  TShape = class
  private
    FName: string;
  public
    constructor Create(const AName: string); virtual;
    function Area: Double; virtual; abstract;
    property Name: string read FName;
  end;
  TShapeClass = class of TShape;
  TCircle = class(TShape)
    R: Double;
    constructor Create(const AName: string); override;
    function Area: Double; override;
  end;
  TRect = class(TShape)
    W, H: Double;
    constructor Create(const AName: string); override;
    function Area: Double; override;
  end;
  TColor = (clRed, clGreen, clBlue, clBlack);
  TColors = set of TColor;
  PEdge = ^TEdge;
  TEdge = record
    Target, Weight: Integer;
    Next: PEdge;
  end;
const
  AllColors = [Low(TColor)..High(TColor)];
  Registry: array[0..1] of TShapeClass = (TCircle, TRect);
  NodeCount = 5;
var
  Shapes: TList;
  S: TShape;
  I, J: Integer;
  C: TColor;
  Used: TColors;
  Adj: array[1..NodeCount] of PEdge;
  Dist: array[1..NodeCount] of Integer;
  Done: array[1..NodeCount] of Boolean;
  E: PEdge;
  Best, U: Integer;

constructor TShape.Create(const AName: string);
begin
  FName := AName;
end;

constructor TCircle.Create(const AName: string);
begin
  inherited Create(AName);
  R := 1.5;
end;

function TCircle.Area: Double;
begin
  Result := Pi * R * R;
end;

constructor TRect.Create(const AName: string);
begin
  inherited;
  W := 2; H := 3;
end;

function TRect.Area: Double;
begin
  Result := W * H;
end;

procedure AddEdge(A, B, W: Integer);
var E: PEdge;
begin
  New(E);
  E^.Target := B; E^.Weight := W; E^.Next := Adj[A];
  Adj[A] := E;
end;

begin
  Shapes := TList.Create;
  for I := 0 to High(Registry) do
    for J := 1 to 2 do
      Shapes.Add(Registry[I].Create(Registry[I].ClassName + IntToStr(J)));
  for I := 0 to Shapes.Count - 1 do
  begin
    S := TShape(Shapes[I]);
    WriteLn(S.Name, ' ', S.ClassName, ' ', S.Area:0:3, ' ', S is TCircle);
  end;
  for I := 0 to Shapes.Count - 1 do TShape(Shapes[I]).Free;
  Shapes.Free;

  Used := [];
  for C := Low(TColor) to High(TColor) do
    if Ord(C) mod 2 = 0 then Include(Used, C);
  for C in AllColors - Used do Write(Ord(C), ' ');
  WriteLn(clBlue in Used, ' ', Used = [clRed, clBlue]);

  for I := 1 to NodeCount do begin Adj[I] := nil; Dist[I] := MaxInt; Done[I] := False; end;
  AddEdge(1, 2, 7); AddEdge(1, 3, 9); AddEdge(1, 5, 14); AddEdge(2, 3, 10);
  AddEdge(2, 4, 15); AddEdge(3, 4, 11); AddEdge(3, 5, 2); AddEdge(5, 4, 9);
  Dist[1] := 0;
  for I := 1 to NodeCount do
  begin
    Best := MaxInt; U := 0;
    for J := 1 to NodeCount do
      if not Done[J] and (Dist[J] < Best) then begin Best := Dist[J]; U := J; end;
    if U = 0 then Break;
    Done[U] := True;
    E := Adj[U];
    while E <> nil do
    begin
      if Dist[U] + E^.Weight < Dist[E^.Target] then Dist[E^.Target] := Dist[U] + E^.Weight;
      E := E^.Next;
    end;
  end;
  for I := 1 to NodeCount do Write(Dist[I], ' ');
  WriteLn;
end.
