program ClassHierarchies;

uses SysUtils;

type
  TShape = class
  private
    FName: string;
  public
    constructor Create(const AName: string);
    destructor Destroy; override;
    function Area: Double; virtual; abstract;
    function Describe: string; virtual;
    property Name: string read FName write FName;
  end;

  TRect = class(TShape)
  private
    FW, FH: Double;
  public
    constructor Create(W, H: Double);
    function Area: Double; override;
  end;

  TSquare = class(TRect)
  public
    constructor Create(S: Double);
    function Describe: string; override;
  end;

  TCircle = class(TShape)
  private
    FR: Double;
  public
    constructor Create(R: Double);
    function Area: Double; override;
  end;

var
  Destroyed: Integer;

constructor TShape.Create(const AName: string);
begin
  inherited Create;
  FName := AName;
end;

destructor TShape.Destroy;
begin
  Inc(Destroyed);
  inherited;
end;

function TShape.Describe: string;
begin
  Result := FName + ' with area ' + FormatFloat('0.00', Area);
end;

constructor TRect.Create(W, H: Double);
begin
  inherited Create('rectangle');
  FW := W;
  FH := H;
end;

function TRect.Area: Double;
begin
  Result := FW * FH;
end;

constructor TSquare.Create(S: Double);
begin
  inherited Create(S, S);
  Name := 'square';
end;

function TSquare.Describe: string;
begin
  Result := 'a ' + inherited Describe;
end;

constructor TCircle.Create(R: Double);
begin
  inherited Create('circle');
  FR := R;
end;

function TCircle.Area: Double;
begin
  Result := 3.14159 * FR * FR;
end;

type
  TCounter = class
  private
    FCount: Integer;
    class var Instances: Integer;
    procedure SetCount(Value: Integer);
  public
    constructor Create;
    class function Made: Integer;
    procedure Increment; overload;
    procedure Increment(By: Integer); overload;
    property Count: Integer read FCount write SetCount;
  end;

constructor TCounter.Create;
begin
  Inc(Instances);
end;

class function TCounter.Made: Integer;
begin
  Result := Instances;
end;

procedure TCounter.SetCount(Value: Integer);
begin
  if Value < 0 then
    FCount := 0
  else
    FCount := Value;
end;

procedure TCounter.Increment;
begin
  Increment(1);
end;

procedure TCounter.Increment(By: Integer);
begin
  Count := Count + By;
end;

type
  TVector = class
  private
    FItems: array of Integer;
    function GetItem(I: Integer): Integer;
    procedure SetItem(I: Integer; V: Integer);
    function GetCount: Integer;
  public
    constructor Create(N: Integer);
    property Items[I: Integer]: Integer read GetItem write SetItem; default;
    property Count: Integer read GetCount;
  end;

constructor TVector.Create(N: Integer);
begin
  SetLength(FItems, N);
end;

function TVector.GetItem(I: Integer): Integer;
begin
  Result := FItems[I];
end;

procedure TVector.SetItem(I: Integer; V: Integer);
begin
  FItems[I] := V;
end;

function TVector.GetCount: Integer;
begin
  Result := Length(FItems);
end;

type
  EShapeError = class(Exception);
  ENegativeSize = class(EShapeError)
  public
    Size: Double;
    constructor Create(ASize: Double);
  end;

constructor ENegativeSize.Create(ASize: Double);
begin
  inherited CreateFmt('negative size %.1f', [ASize]);
  Size := ASize;
end;

procedure Check(Size: Double);
begin
  if Size < 0 then
    raise ENegativeSize.Create(Size);
  if Size = 0 then
    raise EShapeError.Create('empty shape');
end;

var
  Shapes: array[0..2] of TShape;
  S: TShape;
  I: Integer;
  C1, C2: TCounter;
  V: TVector;
  Total: Double;
begin
  Shapes[0] := TRect.Create(2, 3);
  Shapes[1] := TSquare.Create(4);
  Shapes[2] := TCircle.Create(1);
  Total := 0;
  for I := 0 to 2 do
  begin
    WriteLn(Shapes[I].Describe);
    Total := Total + Shapes[I].Area;
  end;
  WriteLn('total ', Total:0:3);
  for I := 0 to 2 do
  begin
    S := Shapes[I];
    WriteLn(S.ClassName, ' is TRect: ', S is TRect, ', is TSquare: ', S is TSquare);
  end;
  WriteLn((Shapes[1] as TRect).Area:0:1);
  try
    WriteLn((Shapes[2] as TRect).Area:0:1);
  except
    on E: EInvalidCast do WriteLn('invalid cast caught');
  end;
  for I := 0 to 2 do
    Shapes[I].Free;
  WriteLn('destroyed ', Destroyed);

  C1 := TCounter.Create;
  C2 := TCounter.Create;
  C1.Increment;
  C1.Increment(5);
  C2.Count := -3;
  WriteLn('counts ', C1.Count, ' ', C2.Count, ' made ', TCounter.Made);
  C1.Free;
  FreeAndNil(C2);
  WriteLn('C2 assigned: ', Assigned(C2));

  V := TVector.Create(5);
  for I := 0 to V.Count - 1 do
    V[I] := I * I;
  V.Items[4] := 100;
  for I := 0 to V.Count - 1 do
    Write(V[I], ' ');
  WriteLn;
  V.Free;

  for I := -1 to 1 do
    try
      Check(I);
      WriteLn('size ', I, ' ok');
    except
      on E: ENegativeSize do WriteLn('negative: ', E.Message, ' (', E.Size:0:1, ')');
      on E: EShapeError do WriteLn('shape error: ', E.Message, ' ', E.ClassName);
    end;
end.
