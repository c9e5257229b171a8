program ClassReferences;

uses SysUtils;

type
  TAnimal = class
  private
    FName: string;
  public
    constructor Create(const AName: string); virtual;
    function Sound: string; virtual;
    function Describe: string;
  end;
  TAnimalClass = class of TAnimal;

  TDog = class(TAnimal)
    constructor Create(const AName: string); override;
    function Sound: string; override;
  end;

  TCat = class(TAnimal)
    function Sound: string; override;
  end;

constructor TAnimal.Create(const AName: string);
begin
  FName := AName;
end;

function TAnimal.Sound: string;
begin
  Result := '...';
end;

function TAnimal.Describe: string;
begin
  Result := FName + ' the ' + ClassName + ' says ' + Sound;
end;

constructor TDog.Create(const AName: string);
begin
  inherited Create(AName + ' (good dog)');
end;

function TDog.Sound: string;
begin
  Result := 'woof';
end;

function TCat.Sound: string;
begin
  Result := 'meow';
end;

function Make(C: TAnimalClass; const Name: string): TAnimal;
begin
  Result := C.Create(Name);
end;

const
  Names: array[0..2] of string = ('Rex', 'Tom', 'Generic');

var
  Kinds: array[0..2] of TAnimalClass;
  A: TAnimal;
  I: Integer;
  K: TAnimalClass;
begin
  Kinds[0] := TDog;
  Kinds[1] := TCat;
  Kinds[2] := TAnimal;
  for I := 0 to 2 do
  begin
    A := Make(Kinds[I], Names[I]);
    WriteLn(A.Describe);
    WriteLn(Kinds[I].ClassName, ' ', A.ClassType = Kinds[I], ' ', A.ClassType = TAnimal);
    A.Free;
  end;
  K := TCat;
  A := K.Create('Felix');
  WriteLn(A.Describe, ' ', A is TCat);
  A.Free;
end.
