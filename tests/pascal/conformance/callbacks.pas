program Callbacks;

uses SysUtils;

type
  TIntFunc = function(X: Integer): Integer;
  TBinOp = function(A, B: Integer): Integer;
  TLogProc = procedure(const S: string) of object;
  TCompare = function(A, B: Integer): Boolean;

function Square(X: Integer): Integer;
begin
  Result := X * X;
end;

function Twice(X: Integer): Integer;
begin
  Result := 2 * X;
end;

function Add(A, B: Integer): Integer; begin Result := A + B; end;
function Sub(A, B: Integer): Integer; begin Result := A - B; end;
function Mul(A, B: Integer): Integer; begin Result := A * B; end;

function Ascending(A, B: Integer): Boolean; begin Result := A > B; end;
function Descending(A, B: Integer): Boolean; begin Result := A < B; end;

procedure Map(var A: array of Integer; F: TIntFunc);
var
  I: Integer;
begin
  for I := 0 to High(A) do
    A[I] := F(A[I]);
end;

function Fold(const A: array of Integer; Op: TBinOp; Start: Integer): Integer;
var
  I: Integer;
begin
  Result := Start;
  for I := 0 to High(A) do
    Result := Op(Result, A[I]);
end;

procedure BubbleSort(var A: array of Integer; OutOfOrder: TCompare);
var
  I, J, T: Integer;
begin
  for I := 0 to High(A) - 1 do
    for J := 0 to High(A) - 1 - I do
      if OutOfOrder(A[J], A[J + 1]) then
      begin
        T := A[J];
        A[J] := A[J + 1];
        A[J + 1] := T;
      end;
end;

procedure Show(const A: array of Integer);
var
  I: Integer;
begin
  for I := 0 to High(A) do
    Write(A[I], ' ');
  WriteLn;
end;

type
  TLogger = class
  private
    FPrefix: string;
    FLines: Integer;
  public
    constructor Create(const APrefix: string);
    procedure Log(const S: string);
    property Lines: Integer read FLines;
  end;

  TWorker = class
  private
    FOnLog: TLogProc;
  public
    procedure Run(N: Integer);
    property OnLog: TLogProc read FOnLog write FOnLog;
  end;

constructor TLogger.Create(const APrefix: string);
begin
  FPrefix := APrefix;
end;

procedure TLogger.Log(const S: string);
begin
  Inc(FLines);
  WriteLn(FPrefix, S);
end;

procedure TWorker.Run(N: Integer);
var
  I: Integer;
begin
  for I := 1 to N do
    if Assigned(FOnLog) then
      FOnLog('step ' + IntToStr(I));
end;

var
  Data: array[0..5] of Integer = (5, 3, 8, 1, 9, 2);
  Ops: array[0..2] of TBinOp;
  F: TIntFunc;
  I: Integer;
  L: TLogger;
  W: TWorker;
  Log: TLogProc;
begin
  F := Square;
  WriteLn('F(7) = ', F(7));
  F := @Twice;
  WriteLn('F(7) = ', F(7));
  Ops[0] := Add;
  Ops[1] := Sub;
  Ops[2] := Mul;
  for I := 0 to 2 do
    WriteLn('op ', I, ': ', Ops[I](12, 4));
  WriteLn('sum ', Fold(Data, Add, 0), ' product ', Fold(Data, Mul, 1));
  BubbleSort(Data, Ascending);
  Show(Data);
  BubbleSort(Data, Descending);
  Show(Data);
  Map(Data, Square);
  Show(Data);

  L := TLogger.Create('> ');
  W := TWorker.Create;
  WriteLn('assigned before: ', Assigned(W.OnLog));
  W.Run(2);
  W.OnLog := L.Log;
  WriteLn('assigned after: ', Assigned(W.OnLog));
  W.Run(3);
  Log := L.Log;
  Log('direct');
  WriteLn('lines ', L.Lines);
  W.Free;
  L.Free;
end.
