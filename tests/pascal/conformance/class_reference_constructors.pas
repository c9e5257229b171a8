program ClassReferenceConstructors;

{$APPTYPE CONSOLE}

uses SysUtils, Classes;

type
  EMine = class(Exception);
  ETagged = class(Exception)
    Tag: Integer;
    constructor Create(const Msg: string);
  end;
  TExClass = class of Exception;

  TAnimal = class
    Name: string;
    constructor Create(const AName: string); virtual;
    function Describe: string; virtual;
  end;
  TDog = class(TAnimal)
    constructor Create(const AName: string); override;
    function Describe: string; override;
  end;
  TAnimalClass = class of TAnimal;

constructor ETagged.Create(const Msg: string);
begin
  inherited Create('[' + Msg + ']');
  Tag := 7;
end;

constructor TAnimal.Create(const AName: string);
begin
  Name := AName;
end;

function TAnimal.Describe: string;
begin
  Result := 'animal ' + Name;
end;

constructor TDog.Create(const AName: string);
begin
  inherited Create(UpperCase(AName));
end;

function TDog.Describe: string;
begin
  Result := 'dog ' + Name;
end;

function Pick(I: Integer): TExClass;
begin
  case I of
    0: Result := Exception;
    1: Result := EMine;
    2: Result := EConvertError;
  else
    Result := ETagged;
  end;
end;

function Make(C: TAnimalClass; const N: string): TAnimal;
begin
  Result := C.Create(N);
end;

procedure Show(K: TClass);
begin
  Write(K.ClassName, ' ');
end;

var
  EC: TExClass;
  E: Exception;
  K, K2: TClass;
  Ks: array[0..2] of TClass;
  I: Integer;
  A: TAnimal;
  Names: TStrings;
begin
  for I := 0 to 3 do
  begin
    E := Pick(I).Create('m' + IntToStr(I));
    WriteLn(E.ClassName, ' ', E.Message, ' ', E is EMine, ' ', E is Pick(I));
    E.Free;
  end;
  EC := ETagged;
  E := EC.Create('x');
  WriteLn(E.ClassName, ' ', E.Message, ' ', ETagged(E).Tag);
  E.Free;
  try
    raise EC.CreateFmt('%d items of %s', [3, 'five']);
  except
    on X: Exception do WriteLn(X.ClassName, ': ', X.Message);
  end;

  A := Make(TAnimal, 'cat');
  WriteLn(A.Describe);
  A.Free;
  A := Make(TDog, 'rex');
  WriteLn(A.Describe, ' ', A.ClassName);
  A.Free;

  K := TStringList;
  Names := TStrings(K.Create);
  Names.Add('b');
  WriteLn(Names.Count, ' ', Names.ClassName);
  Names.Free;

  Show(TStringList);
  Show(EMine);
  Show(TDog);
  WriteLn;
  K := TList;
  K2 := TList;
  WriteLn(K = K2, ' ', K = TList, ' ', K <> TStringList);
  Ks[0] := Exception;
  Ks[1] := TStrings;
  Ks[2] := TDog;
  for I := 0 to High(Ks) do
    Write(Ks[I].ClassName, ' ', Ks[I].InheritsFrom(TAnimal), ' ');
  WriteLn(EC.InheritsFrom(Exception));
end.
