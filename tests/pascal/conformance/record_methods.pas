program RecordMethods;

uses SysUtils;

type
  TVec = record
    X, Y: Double;
    constructor Create(AX, AY: Double);
    function Length: Double;
    function Add(const V: TVec): TVec;
    procedure Scale(F: Double);
    function ToString: string;
  end;

  TStack = record
  private
    FItems: array of Integer;
    FCount: Integer;
    function GetTop: Integer;
  public
    procedure Push(V: Integer);
    function Pop: Integer;
    function IsEmpty: Boolean;
    property Top: Integer read GetTop;
    property Count: Integer read FCount;
  end;

constructor TVec.Create(AX, AY: Double);
begin
  X := AX;
  Y := AY;
end;

function TVec.Length: Double;
begin
  Result := Sqrt(X * X + Y * Y);
end;

function TVec.Add(const V: TVec): TVec;
begin
  Result.X := X + V.X;
  Result.Y := Y + V.Y;
end;

procedure TVec.Scale(F: Double);
begin
  X := X * F;
  Y := Y * F;
end;

function TVec.ToString: string;
begin
  Result := '(' + FormatFloat('0.##', X) + ', ' + FormatFloat('0.##', Y) + ')';
end;

procedure TStack.Push(V: Integer);
begin
  if FCount = Length(FItems) then
    SetLength(FItems, FCount * 2 + 4);
  FItems[FCount] := V;
  Inc(FCount);
end;

function TStack.Pop: Integer;
begin
  Dec(FCount);
  Result := FItems[FCount];
end;

function TStack.IsEmpty: Boolean;
begin
  Result := FCount = 0;
end;

function TStack.GetTop: Integer;
begin
  Result := FItems[FCount - 1];
end;

var
  A, B, C: TVec;
  S: TStack;
  I: Integer;
begin
  A := TVec.Create(3, 4);
  B := TVec.Create(1, -1);
  WriteLn(A.ToString, ' length ', A.Length:0:2);
  C := A.Add(B);
  WriteLn(C.ToString);
  C.Scale(2);
  WriteLn(C.ToString, ' ', A.ToString);
  B := A;
  B.Scale(10);
  WriteLn(A.ToString, ' ', B.ToString);

  S.FCount := 0;
  for I := 1 to 10 do
    S.Push(I * I);
  WriteLn('count ', S.Count, ' top ', S.Top);
  while not S.IsEmpty do
    Write(S.Pop, ' ');
  WriteLn;
end.
