
<root>
<ButtonSet>
<Button_0>
<bySelFunc>4</bySelFunc>
<byBtnFun>384</byBtnFun>
<launch>C:\Jeux\Été à Öland.exe</launch>
<MacroName>Très rapide</MacroName>
</Button_0>
<Button_1>
<bySelFunc>5</bySelFunc>
<byBtnFun>512</byBtnFun>
<MacroName>Très rapide</MacroName>
</Button_1>
</ButtonSet>
<Lighting>
<byLightEffect>19</byLightEffect>
<byLightColor>65280</byLightColor>
</Lighting>
</root>
