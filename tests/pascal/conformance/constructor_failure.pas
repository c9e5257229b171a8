program ConstructorFailure;
{ A constructor that raises: the destructor runs on the half-made object,
  then the exception reaches the caller's handler with its message. }
uses SysUtils;

type
  TResource = class
    FName: string;
    constructor Create(const AName: string; MustFail: Boolean);
    destructor Destroy; override;
  end;

  TDerived = class(TResource)
    constructor Create(MustFail: Boolean);
  end;

  TPart = class
    FSize: Integer;
    constructor Create(ASize: Integer); virtual;
    destructor Destroy; override;
  end;

  TCheckedPart = class(TPart)
    constructor Create(ASize: Integer); override;
    destructor Destroy; override;
  end;

  TPartClass = class of TPart;

constructor TResource.Create(const AName: string; MustFail: Boolean);
begin
  inherited Create;
  FName := AName;
  WriteLn('create ', AName);
  if MustFail then
    raise Exception.Create('cannot make ' + AName);
  WriteLn('made ', AName);
end;

destructor TResource.Destroy;
begin
  WriteLn('destroy ', FName);
  inherited;
end;

constructor TDerived.Create(MustFail: Boolean);
begin
  inherited Create('derived', False);
  WriteLn('derived body');
  if MustFail then
    raise EConvertError.Create('derived failed');
end;

constructor TPart.Create(ASize: Integer);
begin
  FSize := ASize;
end;

destructor TPart.Destroy;
begin
  WriteLn('part destroyed, size ', FSize);
  inherited;
end;

constructor TCheckedPart.Create(ASize: Integer);
begin
  inherited Create(ASize);
  if ASize < 0 then
    raise ERangeError.CreateFmt('size %d is negative', [ASize]);
end;

destructor TCheckedPart.Destroy;
begin
  WriteLn('checked part destroyed');
  inherited;
end;

function MakePart(Kind: TPartClass; Size: Integer): string;
var
  p: TPart;
begin
  p := nil;
  try
    p := Kind.Create(Size);
    Result := p.ClassName + ' of ' + IntToStr(p.FSize);
    p.Free;
  except
    on E: Exception do
      Result := E.ClassName + ': ' + E.Message + ', assigned ' + BoolToStr(Assigned(p), True);
  end;
end;

var
  r: TResource;
begin
  r := nil;
  try
    r := TResource.Create('first', True);
    WriteLn('not reached');
  except
    on E: Exception do
      WriteLn('caught ', E.ClassName, ': ', E.Message);
  end;
  WriteLn('assigned after failure: ', Assigned(r));

  r := TResource.Create('second', False);
  r.Free;

  try
    r := TDerived.Create(True);
  except
    on E: EConvertError do
      WriteLn('caught ', E.ClassName, ': ', E.Message);
  end;

  try
    try
      TDerived.Create(True);
    finally
      WriteLn('finally runs after the destructor');
    end;
  except
    on E: Exception do
      WriteLn('outer handler: ', E.Message);
  end;

  WriteLn(MakePart(TCheckedPart, 3));
  WriteLn(MakePart(TCheckedPart, -2));
  WriteLn(MakePart(TPart, -2));
end.
