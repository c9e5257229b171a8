program VariantRecords;
{ Records ending in a variant part, with a tag field or a tag type only,
  several labels and a nested variant; each variant read as its tag says. }
type
  TShapeKind = (skCircle, skRect, skTriangle, skPoint);
  TShape = record
    Name: string;
    case Kind: TShapeKind of
      skCircle: (Radius: Double);
      skRect, skTriangle: (Width, Height: Double);
      skPoint: ();
  end;
  TToken = record
    case Integer of
      0: (IntVal: Integer);
      1: (Text: string[20]; case Quoted: Boolean of True: (Quote: Char); False: ());
  end;
  TPacket = packed record
    Id: Word;
    case Byte of 1..3: (Small: Byte); 4: (Large: Cardinal);
  end;
function Area(const s: TShape): Double;
begin
  case s.Kind of
    skCircle: Result := Pi * s.Radius * s.Radius;
    skRect: Result := s.Width * s.Height;
    skTriangle: Result := s.Width * s.Height / 2;
  else Result := 0;
  end;
end;
var shapes: array[0..3] of TShape; i: Integer; tk: TToken; pk: TPacket;
const Unit1: TShape = (Name: 'unit'; Kind: skRect; Width: 1; Height: 1);
begin
  shapes[0].Name := 'c'; shapes[0].Kind := skCircle; shapes[0].Radius := 2;
  shapes[1].Name := 'r'; shapes[1].Kind := skRect; shapes[1].Width := 3; shapes[1].Height := 4;
  shapes[2].Name := 't'; shapes[2].Kind := skTriangle; shapes[2].Width := 3; shapes[2].Height := 4;
  shapes[3].Name := 'p'; shapes[3].Kind := skPoint;
  for i := 0 to 3 do WriteLn(shapes[i].Name, ' ', Ord(shapes[i].Kind), ' ', Area(shapes[i]):0:3);
  WriteLn(Unit1.Name, ' ', Area(Unit1):0:1);
  tk.IntVal := 7; WriteLn(tk.IntVal);
  tk.Text := 'abc'; tk.Quoted := True; tk.Quote := '"'; WriteLn(tk.Quote, tk.Text, tk.Quote, ' ', tk.Quoted);
  pk.Id := 1; pk.Large := 100000; WriteLn(pk.Id, ' ', pk.Large);
end.
