program OwningSubclasses;
{ Script classes derived from the lists: freeing one frees the objects its
  list owns, after the script's own destructor, whichever way it is freed. }
uses SysUtils, Classes, Contnrs;
type
  TItem = class
    N: Integer;
    destructor Destroy; override;
  end;
  TMyList = class(TList)
  public
    Tag: Integer;
  end;
  TMyLines = class(TStringList)
  public
    Extra: string;
    destructor Destroy; override;
  end;
  TMyObjects = class(TObjectList)
  end;
destructor TItem.Destroy;
begin
  WriteLn('destroy ', N);
  inherited;
end;
destructor TMyLines.Destroy;
begin
  WriteLn('lines going ', Count);
  inherited;
end;
var L: TMyList; S: TMyLines; O: TMyObjects; I: TItem;
begin
  L := TMyList.Create;
  L.Add(nil);
  L.Free;
  WriteLn('list ok');
  S := TMyLines.Create;
  S.OwnsObjects := True;
  I := TItem.Create; I.N := 1;
  S.AddObject('a', I);
  S.Free;
  WriteLn('lines ok');
  O := TMyObjects.Create;
  I := TItem.Create; I.N := 2;
  O.Add(I);
  O.Delete(0);
  I := TItem.Create; I.N := 3;
  O.Add(I);
  FreeAndNil(O);
  WriteLn('objects ok');
end.
