program ClassReferencesHost;

{$APPTYPE CONSOLE}

uses SysUtils, Classes;

type
  TShape = class
    function Area: Double; virtual;
  end;
  TSquare = class(TShape)
    function Area: Double; override;
  end;
  TNames = class(TStringList)
  end;
  TShapeClass = class of TShape;

function TShape.Area: Double;
begin
  Result := 0;
end;

function TSquare.Area: Double;
begin
  Result := 4;
end;

procedure Describe(C: TClass);
begin
  WriteLn(C.ClassName, ' < ', C.ClassParent.ClassName, ' ', C.ClassParent.ClassParent <> nil);
end;

const
  Kinds: array[0..3] of TClass = (TStringList, TSquare, TNames, TList);

var
  C: TClass;
  O, O2: TObject;
  SC: TShapeClass;
  I: Integer;
  Checks: array[0..3] of TClass;
begin
  C := TStringList;
  O := C.Create;
  WriteLn(O.ClassName, ' ', O is TStringList, ' ', O is C, ' ', O.ClassType = C, ' ', O.ClassType = TStringList);
  TStringList(O).Add('one');
  WriteLn((O as TStrings).Count);
  O.Free;

  Checks[0] := TObject;
  Checks[1] := TStrings;
  Checks[2] := TShape;
  Checks[3] := TSquare;
  for I := 0 to High(Kinds) do
  begin
    Describe(Kinds[I]);
    O := Kinds[I].Create;
    WriteLn('  ', O.ClassName, ' ', O is Checks[0], ' ', O is Checks[1], ' ', O is Checks[2], ' ', O is Checks[3],
      ' ', O.InheritsFrom(TStrings), ' ', Kinds[I].InheritsFrom(TShape), ' ', O.ClassParent.ClassName);
    O.Free;
  end;

  SC := TSquare;
  O := SC.Create;
  WriteLn(SC.ClassName, ' ', TShape(O).Area:0:1, ' ', (O as SC).ClassName, ' ', O.ClassType.ClassName);
  try
    O2 := O as Checks[1];
    WriteLn('not refused: ', O2.ClassName);
  except
    on E: EInvalidCast do WriteLn('cast refused: ', E.ClassName);
  end;
  O.Free;
  WriteLn(TStringList.ClassParent.ClassName, ' ', TSquare.ClassParent.ClassName, ' ', TNames.InheritsFrom(TStrings),
    ' ', TSquare.InheritsFrom(TStrings));
  C := nil;
  WriteLn(C = nil, ' ', Assigned(C));
end.
