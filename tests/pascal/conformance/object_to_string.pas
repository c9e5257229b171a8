program ObjectToString;
{ ToString and Equals overridden from TObject, called through the class,
  through TObject, with and without parentheses and with inherited; a class
  that does not override ToString has its class name. }
uses SysUtils;
type
  TPoint2 = class
    X, Y: Integer;
    constructor Create(ax, ay: Integer);
    function ToString: string; override;
    function Equals(Obj: TObject): Boolean; override;
  end;
  TPoint3 = class(TPoint2) Z: Integer; function ToString: string; override; end;
  TPlain = class end;
  TSub = class(TPlain) function ToString: string; override; end;
constructor TPoint2.Create(ax, ay: Integer); begin X := ax; Y := ay; end;
function TPoint2.ToString: string; begin Result := Format('(%d, %d)', [X, Y]); end;
function TPoint2.Equals(Obj: TObject): Boolean; begin Result := (Obj is TPoint2) and (TPoint2(Obj).X = X) and (TPoint2(Obj).Y = Y); end;
function TSub.ToString: string; begin Result := 'sub!'; end;
function TPoint3.ToString: string; begin Result := inherited ToString + '+' + IntToStr(Z); end;
var a, b: TPoint2; c: TPoint3; o: TObject; p: TPlain;
begin
  a := TPoint2.Create(1, 2); b := TPoint2.Create(1, 2); c := TPoint3.Create(3, 4); c.Z := 5;
  WriteLn(a.ToString, ' ', c.ToString, ' ', a.Equals(b), ' ', a.Equals(c));
  o := c; WriteLn(o.ToString);
  p := TPlain.Create; WriteLn(p.ToString); p.Free;
  p := TSub.Create; WriteLn(p.ToString); p.Free;
  o := TObject.Create; WriteLn(o.ToString); o.Free;
  p := TSub.Create; WriteLn(p.ToString()); o := p; WriteLn(o.ToString()); p.Free;
  a.Free; b.Free; c.Free;
end.
