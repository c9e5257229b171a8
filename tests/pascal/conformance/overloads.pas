program Overloads;

uses SysUtils;

function Describe(X: Integer): string; overload;
begin
  Result := 'integer ' + IntToStr(X);
end;

function Describe(X: Double): string; overload;
begin
  Result := 'real ' + FormatFloat('0.###', X);
end;

function Describe(const S: string): string; overload;
begin
  Result := 'string "' + S + '"';
end;

function Describe(A, B: Integer): string; overload;
begin
  Result := 'pair ' + IntToStr(A) + ',' + IntToStr(B);
end;

function IntToStr(const S: string; Width: Integer): string; overload;
begin
  Result := S;
  while Length(Result) < Width do
    Result := ' ' + Result;
end;

function IntToStr(X: Double): string; overload;
begin
  Result := FormatFloat('0.0#', X);
end;

procedure Swap(var A, B: Integer); overload;
var
  T: Integer;
begin
  T := A; A := B; B := T;
end;

procedure Swap(var A, B: string); overload;
var
  T: string;
begin
  T := A; A := B; B := T;
end;

function Power(Base: Double; Exp: Integer = 2): Double;
var
  I: Integer;
begin
  Result := 1;
  for I := 1 to Exp do
    Result := Result * Base;
end;

function Join(const A: string; const B: string = ''; const Sep: string = ', '): string;
begin
  if B = '' then
    Result := A
  else
    Result := A + Sep + B;
end;

type
  TPoint2 = class
  public
    X, Y: Integer;
    constructor Create; overload;
    constructor Create(AX, AY: Integer); overload;
    procedure MoveBy(D: Integer); overload;
    procedure MoveBy(DX, DY: Integer); overload;
    function ToString(Brackets: Boolean = True): string; reintroduce;
  end;

constructor TPoint2.Create;
begin
  Create(0, 0);
end;

constructor TPoint2.Create(AX, AY: Integer);
begin
  X := AX;
  Y := AY;
end;

procedure TPoint2.MoveBy(D: Integer);
begin
  MoveBy(D, D);
end;

procedure TPoint2.MoveBy(DX, DY: Integer);
begin
  Inc(X, DX);
  Inc(Y, DY);
end;

function TPoint2.ToString(Brackets: Boolean): string;
begin
  Result := IntToStr(X) + ';' + IntToStr(Y);
  if Brackets then
    Result := '(' + Result + ')';
end;

var
  A, B: Integer;
  S, T: string;
  P: TPoint2;
begin
  WriteLn(Describe(42));
  WriteLn(Describe(2.5));
  WriteLn(Describe('abc'));
  WriteLn(Describe(3, 4));
  WriteLn(IntToStr(7), ' ', IntToStr(7.25), ' ', IntToStr(A + 1));
  WriteLn('[', IntToStr('7', 4), ']');
  A := 1; B := 2;
  Swap(A, B);
  S := 'left'; T := 'right';
  Swap(S, T);
  WriteLn(A, ' ', B, ' ', S, ' ', T);
  WriteLn(Power(3):0:1, ' ', Power(2, 10):0:0);
  WriteLn(Join('a'), '|', Join('a', 'b'), '|', Join('a', 'b', ' + '));
  P := TPoint2.Create;
  P.MoveBy(2);
  P.MoveBy(1, -5);
  WriteLn(P.ToString, ' ', P.ToString(False));
  P.Free;
  P := TPoint2.Create(10, 20);
  WriteLn(P.ToString);
  P.Free;
end.
